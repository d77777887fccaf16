// Loaders of the equipment, gem, attribute, special-item and fragment tables.

#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"

using engine::ParamJsonObject;
using table_read::forEachRow;
using table_read::load;

namespace {

// {"attr": int, "param": real} rows into attribute number → value; a repeated number fails.
OrderedDict<int, float> readAttributeValues(const ParamJsonObject& row) {
    // Serves the "listAttr" array of an equipment level. Gems keep theirs as a list of M_Attribute
    // instead, in updateAttrStoneDict.
    OrderedDict<int, float> values;
    forEachRow(row, "listAttr", [&](const ParamJsonObject& attribute) {
        values.add(attribute.getInt("attr"), attribute.getFloat("param"));
    });
    return values;
}

// One level's experience need and attribute values. The level number is also stored inside the
// record, where GetListItems picks it up as the key.
M_ItemLv readItemLevel(const ParamJsonObject& row) {
    M_ItemLv level;
    level.expNeed = row.getInt("expNeed");
    level.level = row.getInt("level");
    level.AttrValueById = readAttributeValues(row);
    return level;
}

}  // namespace

// Fills the growth side of M_Item: id, maximum level and the data per level. Name, position, star
// and the like come from GetListItemsInfo as separate M_Item objects, and the id is what the two
// lists have in common.
RecordList<M_Item> JSonConvert::GetListItems() {
    return load("CFG_items/item_attribute", [](const ParamJsonObject& table) {
        RecordList<M_Item> items;
        forEachRow(table, "listAttrItem", [&](const ParamJsonObject& row) {
            auto item = std::make_shared<M_Item>();
            item->id = row.getText("id");
            // Taken from the table as stated, not derived from the number of level rows read
            // below.
            item->maxLv = row.getInt("maxLevel");
            forEachRow(row, "listLevel", [&](const ParamJsonObject& levelRow) {
                M_ItemLv level = readItemLevel(levelRow);
                // The key is copied out first, so that it does not depend on a record being moved
                // from in the same call.
                const int number = level.level;
                item->ExpNeedByLv.add(number, std::move(level));
            });
            items.push_back(item);
        });
        return items;
    });
}

// The descriptive half of M_Item; ExpNeedByLv and maxLv are not filled here.
RecordList<M_Item> JSonConvert::GetListItemsInfo() {
    return load("CFG_items/items", [](const ParamJsonObject& table) {
        RecordList<M_Item> items;
        forEachRow(table, "listEquip", [&](const ParamJsonObject& row) {
            auto item = std::make_shared<M_Item>();
            item->id = row.getText("id");
            item->position = row.getInt("position");
            item->name = row.getText("name");
            item->star = row.getInt("star");
            item->kingdom = row.getText("kingdom");
            item->expFis = row.getInt("expFis");
            item->profession = row.getText("profession");
            // The column is called "type", while the member is type_weapon.
            item->type_weapon = row.getText("type");
            items.push_back(item);
        });
        return items;
    });
}

// Gems come out without attributes. The caller has to put them in a dictionary by id and pass that
// to updateAttrStoneDict to get the values per level.
RecordList<M_Ngoc> JSonConvert::GetListStone() {
    return load("CFG_items/stone", [](const ParamJsonObject& table) {
        RecordList<M_Ngoc> stones;
        forEachRow(table, "listStone", [&](const ParamJsonObject& row) {
            auto stone = std::make_shared<M_Ngoc>();
            stone->id = row.getText("id");
            stone->name = row.getText("name");
            stone->type = row.getInt("type");
            stones.push_back(stone);
        });
        return stones;
    });
}

// Completes existing gems in place, so others sharing the same records see the attributes too.
// Call it once per freshly loaded set: a second run meets the levels already stored and throws. A
// failure midway leaves the gems handled before it filled.
void JSonConvert::updateAttrStoneDict(RecordDict<std::string, M_Ngoc>& stoneDics) {
    load("CFG_items/stone_attribute", [&](const ParamJsonObject& table) {
        forEachRow(table, "listAttrStone", [&](const ParamJsonObject& row) {
            forEachRow(row, "listLevel", [&](const ParamJsonObject& levelRow) {
                // A fresh list for each level, moved into the gem once it is complete.
                std::vector<M_Attribute> attributes;
                forEachRow(levelRow, "listAttr", [&](const ParamJsonObject& attribute) {
                    attributes.push_back(M_Attribute{.attr = attribute.getInt("attr"),
                                                     .param = attribute.getFloat("param")});
                });
                const std::string& id = row.getText("id");
                // The lookup sits inside the level loop, so a row with an empty "listLevel" is
                // passed over without its id being checked.
                auto* stone = stoneDics.find(id);
                if (!stone) throw TableError({}, "attributes for unknown gem " + id);
                const int level = levelRow.getInt("level");
                // emplace leaves an existing level untouched and reports false, which becomes the
                // error: two rows for level 3 of one gem fail instead of the second being lost
                // silently.
                if (!(*stone)->attrByLv.emplace(level, std::move(attributes)).second)
                    throw TableError({}, "gem " + id + " repeats level " + std::to_string(level));
            });
        });
    });
}

std::vector<std::string> JSonConvert::GetListAttribute() {
    // Declared outside the callback, so there is a list to return even if loadCatching ends
    // without having run it to the end.
    std::vector<std::string> names;
    table_read::loadCatching("CFG_items/define_attribute", [&](const ParamJsonObject& table) {
        // The names are the table's keys and the values are not read. The views are copied into
        // strings that the list owns.
        for (std::string_view key : table.keys()) names.emplace_back(key);
    });
    return names;
}

RecordList<M_ItemSpecial> JSonConvert::GetListConfigItemSpecial() {
    return load("CFG_items/special_item", [](const ParamJsonObject& table) {
        RecordList<M_ItemSpecial> items;
        forEachRow(table, "listItem", [&](const ParamJsonObject& row) {
            auto item = std::make_shared<M_ItemSpecial>();
            item->id = row.getText("id");
            item->name = row.getText("name");
            item->isUsing = row.getBool("using");
            item->time = row.getText("time");
            // A term derived from the id, not a text from the table: id "12" gives "12_desc".
            item->desc = item->id + "_desc";
            // An optional column. Without it the item keeps the default of M_ItemSpecial, so the
            // absence is not an error.
            if (row.containsKey("expFis")) item->expFis = row.getInt("expFis");
            items.push_back(item);
        });
        return items;
    });
}

RecordList<M_ItemPiece> JSonConvert::GetListItemPiece() {
    return load("CFG_items/fragment_hero", [](const ParamJsonObject& table) {
        RecordList<M_ItemPiece> pieces;
        forEachRow(table, "listFragment", [&](const ParamJsonObject& row) {
            // Designated initializers must follow the order in which M_ItemPiece declares its
            // fields. The "star" column goes into the member named start.
            pieces.push_back(std::make_shared<M_ItemPiece>(M_ItemPiece{
                .id = row.getText("id"),
                .start = row.getInt("star"),
                .border = row.getText("border"),
                .need = row.getInt("need"),
                .name = row.getText("name"),
                .desc = row.getText("desc"),
            }));
        });
        return pieces;
    });
}

// The rows have the common item-resource form, so the shared reader does the work and only the
// array key is particular to this table.
std::vector<M_ItemRes> JSonConvert::GetListFRATInSPI() {
    return load("CFG_items/hero_choice_chest", [](const ParamJsonObject& table) {
        return table_read::readItemResList(table, "listFra");
    });
}
