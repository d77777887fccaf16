#include "data/JSonConvertRead.h"

#include "data/QuickFunction.h"

namespace table_read {

std::string text(std::string_view tablePath) {
    auto found = QuickFunction::getAssetJsons(tablePath);
    if (!found) throw TableError(std::string(tablePath), "table not found");
    return std::move(*found);
}

engine::ParamObject parse(std::string_view tablePath) {
    std::string error;
    auto table = engine::ParamObject::fromJson(text(tablePath), &error);
    if (!table) throw TableError(std::string(tablePath), "not a JSON object: " + error);
    return std::move(*table);
}

std::shared_ptr<const engine::ParamJsonDocument> parseDocument(std::string_view tablePath) {
    struct LastTable {
        std::string path;
        std::string text;
        std::shared_ptr<const engine::ParamJsonDocument> document;
    };
    static LastTable last;
    std::string tableText = text(tablePath);
    if (last.document && last.path == tablePath && last.text == tableText) return last.document;
    std::string error;
    auto table = engine::ParamJsonDocument::parse(engine::PaddedJsonText(tableText), &error);
    if (!table) throw TableError(std::string(tablePath), "not a JSON object: " + error);
    last = {std::string(tablePath), std::move(tableText),
            std::make_shared<const engine::ParamJsonDocument>(std::move(*table))};
    return last.document;
}

M_ItemRes readItemRes(const engine::ParamJsonObject& row) {
    M_ItemRes item;
    item.id = row.getText("id");
    item.amount = row.getInt("amount");
    return item;
}

std::vector<M_ItemRes> readItemResList(const engine::ParamJsonObject& row, std::string_view key) {
    std::vector<M_ItemRes> items;
    forEachRow(row, key,
               [&](const engine::ParamJsonObject& entry) { items.push_back(readItemRes(entry)); });
    return items;
}

}  // namespace table_read
