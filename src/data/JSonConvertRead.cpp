/*
 * Fetches a table's text by path and turns it into either a tree the caller owns or a shared
 * document that is read in place. The second route remembers the last document and hands it out
 * again while the path, origin and text stay the same. Failures to find or parse a table leave as
 * TableError with the path filled in, and two small readers turn rows into M_ItemRes values.
 */
#include "data/JSonConvertRead.h"

#include "data/AssetJson.h"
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
        asset_json::AssetJson table;
        std::shared_ptr<const engine::ParamJsonDocument> document;
    };
    // One slot only: loading A, B, then A again parses three times. A caller still holding the
    // earlier shared_ptr keeps that document alive after the slot is replaced.
    static LastTable last;
    auto found = asset_json::withOrigin(tablePath);
    if (!found) throw TableError(std::string(tablePath), "table not found");
    // The text is fetched on each call and compared, so a changed table is parsed anew. Origin
    // counts too, because it selects the parse function.
    if (last.document && last.path == tablePath && last.table.builtIn == found->builtIn &&
        last.table.text == found->text)
        return last.document;
    // A shipped table skips the limits walk outside data needs; its objects are still checked
    // for repeated keys as the loader reads them.
    const engine::PaddedJsonText text(found->text);
    std::string error;
    auto table = found->builtIn ? engine::ParamJsonDocument::parseBuiltIn(text, &error)
                                : engine::ParamJsonDocument::parse(text, &error);
    if (!table) throw TableError(std::string(tablePath), "not a JSON object: " + error);
    // Reached only after a successful parse, so a failed one leaves the previous entry in place.
    last = {std::string(tablePath), std::move(*found),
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
