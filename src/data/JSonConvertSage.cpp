// Loaders of the sage academy and celestial beast tables.

#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"

using engine::ParamJsonObject;
using table_read::forEachRow;
using table_read::load;

namespace {

// Sage attribute rows carry integer values ({"attr": int, "param": int}).
std::vector<M_Attribute> readSageAttributes(const ParamJsonObject& row) {
    std::vector<M_Attribute> attributes;
    forEachRow(row, "listAttr", [&](const ParamJsonObject& attribute) {
        // The value is read as an integer and then widened to float, which is exact up to
        // 16777216; 16777217 would already be rounded.
        attributes.push_back(M_Attribute{.attr = attribute.getInt("attr"),
                                         .param = static_cast<float>(attribute.getInt("param"))});
    });
    return attributes;
}

C_Enum::SageType sageTypeNamed(std::string_view name) {
    if (name == "Ultimate") return C_Enum::SageType::Ultimate;
    if (name == "Active") return C_Enum::SageType::Active;
    // Any other text lands here without an error, including a differently cased "active", so a new
    // type needs its own line above.
    return C_Enum::SageType::Passive;
}

std::shared_ptr<M_SageSkill> readSageSkill(const ParamJsonObject& row, std::string& idRead) {
    auto skill = std::make_shared<M_SageSkill>();
    skill->id = row.getText("id");
    // Handed out as soon as it is known: if a later read throws, there is no return value, and
    // getSageSkill still needs the id for its log line.
    idRead = skill->id;
    skill->column = row.getInt("column");
    skill->type = sageTypeNamed(row.getText("type"));
    skill->status = row.getInt("status");
    skill->tag = row.getTextArray("tag");
    skill->msps = row.getInt("msps");
    // Each entry names another skill and a level. The names are stored as read, with no check that
    // such a skill exists in the table.
    forEachRow(row, "dependent", [&](const ParamJsonObject& dependent) {
        skill->dependent.push_back(M_SageSkill::M_Dependent{.skill = dependent.getText("skill"),
                                                            .level = dependent.getInt("level")});
    });
    skill->name = row.getText("name");
    // Only the number of "desc" elements matters, not their content. Three elements create the
    // keys 1, 2 and 3; the keys start at 1 because they are levels, not indices.
    const std::size_t levels = row.getArray("desc").size();
    for (std::size_t level = 1; level <= levels; ++level) skill->desc.emplace(level, "");
    skill->paramsName = row.getText("paramsName");
    skill->paramsLevel = row.getFloatArray("paramsLevel");
    return skill;
}

}  // namespace

OrderedDict<int, int> JSonConvert::getLevelMage() {
    return load("characters/CFG_mage/level", [](const ParamJsonObject& table) {
        OrderedDict<int, int> levels;
        forEachRow(table, "listLevel", [&](const ParamJsonObject& row) {
            // A row {"level": 2, "exp": 150} becomes 2 → 150. The key comes from the row, so gaps
            // between levels are kept as they are.
            levels.add(row.getInt("level"), row.getInt("exp"));
        });
        return levels;
    });
}

RecordDict<std::string, M_SageAcademy::Equipment> JSonConvert::getSageItem() {
    return load("characters/CFG_mage/sage_item", [](const ParamJsonObject& table) {
        RecordDict<std::string, M_SageAcademy::Equipment> items;
        // There is no catch around a row here, so one unreadable item ends the whole load, unlike
        // in getSageSkill, which drops only the failing row.
        forEachRow(table, "listItem", [&](const ParamJsonObject& row) {
            auto item = std::make_shared<M_SageAcademy::Equipment>();
            item->id = row.getText("id");
            item->star = row.getInt("star");
            item->name = row.getText("name");
            item->position = row.getInt("position");
            item->Attribute = readSageAttributes(row);
            // The record is keyed by its own id, so id has to be set before this call.
            items.add(item->id, item);
        });
        return items;
    });
}

RecordDict<std::string, M_SageAcademy::Stone> JSonConvert::getStoneMage() {
    return load("characters/CFG_mage/StoneMage", [](const ParamJsonObject& table) {
        RecordDict<std::string, M_SageAcademy::Stone> stones;
        forEachRow(table, "listStone", [&](const ParamJsonObject& row) {
            auto stone = std::make_shared<M_SageAcademy::Stone>();
            stone->id = row.getText("id");
            stone->name = row.getText("name");
            // Stones use the same "listAttr" shape as equipment, so a change to readSageAttributes
            // affects both tables.
            stone->Attribute = readSageAttributes(row);
            stones.add(stone->id, stone);
        });
        return stones;
    });
}

OrderedDict<std::string, std::string> JSonConvert::getSkinMage() {
    return load("characters/CFG_mage/SkinMage", [](const ParamJsonObject& table) {
        OrderedDict<std::string, std::string> skins;
        forEachRow(table, "listSkin", [&](const ParamJsonObject& row) {
            // Only the id and name of a skin are kept, as a plain text pair, so no record type is
            // involved.
            skins.add(row.getText("id"), row.getText("name"));
        });
        return skins;
    });
}

RecordDict<std::string, M_SageSkill> JSonConvert::getSageSkill() {
    return load("characters/CFG_mage/sage_skill_tree", [](const ParamJsonObject& table) {
        // The dump is large: build it only when the developer log writes.
        if (engine::log::enabled(engine::LogChannel::Developer))
            ENGINE_LOG_DEV("sage skill tree: ", table.toParamObject().dump());
        RecordDict<std::string, M_SageSkill> skills;
        // Fetched outside the try block: a table without "skills" fails as a whole, and only
        // errors in single rows are skipped.
        const engine::ParamJsonArray& rows = table.getArray("skills");
        // A plain loop is used instead of forEachRow because getObject must also be inside the
        // try. In forEachRow it runs outside the callback, so an element that is not an object
        // would end the loop.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Declared before the try so that the handler can read it, and new for each row so
            // that a row failing before its id is read is not logged under the previous skill's
            // id.
            std::string idRead;
            try {
                auto skill = readSageSkill(rows.getObject(i), idRead);
                skills.add(skill->id, skill);
            } catch (const std::runtime_error& error) {
                // The loop goes on with the next row, so the result can hold fewer skills than the
                // table has rows. Exceptions not derived from std::runtime_error still end the
                // load.
                engine::log::error("sage skill \"", idRead, "\" skipped: ", error.what());
            }
        }
        return skills;
    });
}

RecordDict<std::string, M_CelestialBeast> JSonConvert::getCelestialBeast() {
    return load("CFG_Celestial/Celestial", [](const ParamJsonObject& table) {
        RecordDict<std::string, M_CelestialBeast> beasts;
        forEachRow(table, "list", [&](const ParamJsonObject& row) {
            auto beast = std::make_shared<M_CelestialBeast>();
            beast->id = row.getText("id");
            beast->name = row.getText("name");
            beast->description = row.getText("description");
            // The "skill" array is taken over as a list of texts; nothing here looks them up in
            // the sage skill table.
            beast->skillID = row.getTextArray("skill");
            beasts.add(beast->id, beast);
        });
        return beasts;
    });
}
