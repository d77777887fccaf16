#include "heroes/M_SageAcademy.h"

#include "data/GameManagerTables.h"
#include "platform/core/Log.h"

namespace {

/// maxExp of a record at `level`: the next level's threshold, -1 at the last level.
std::int32_t nextThreshold(std::int32_t level) {
    return M_SageAcademy::threshold(level + 1).value_or(-1);
}

}  // namespace

std::optional<std::int32_t> M_SageAcademy::threshold(std::int32_t level) {
    const GameManagerTables* tables = GameManagerTables::instance;
    const int* found = tables ? tables->levelMageDics.find(level) : nullptr;
    if (!found) return std::nullopt;
    return *found;
}

void M_SageAcademy::updateConfig() {
    maxExp = nextThreshold(lvl);
}

bool M_SageAcademy::Equipment::updateConfig() {
    const GameManagerTables* tables = GameManagerTables::instance;
    const auto* found = tables ? tables->equipmentMageDics.find(id) : nullptr;
    DATA_FAIL_IF(!found || !*found, false, "sage equipment \"", engine::log::outside(id),
                 "\" is not configured: the reply's values are kept");
    name = (*found)->name;
    star = (*found)->star;
    position = (*found)->position;
    return true;
}

void M_SageAcademy::Skin::updateConfig() {
    const GameManagerTables* tables = GameManagerTables::instance;
    const std::string* found = tables ? tables->skinMageDics.find(id) : nullptr;
    name = found ? *found : std::string();
}

bool M_SageAcademy::Stone::updateConfig() {
    // A stone at the last level has no next threshold: -1, as the academy record shows it.
    maxExp = nextThreshold(lv);
    const GameManagerTables* tables = GameManagerTables::instance;
    const auto* found = tables ? tables->stoneMageDics.find(id) : nullptr;
    DATA_FAIL_IF(!found || !*found, false, "sage stone \"", engine::log::outside(id),
                 "\" is not configured");
    name = (*found)->name;
    Attribute = (*found)->Attribute;
    return true;
}

std::string M_SageAcademy::Stone::getNameAttribute(std::int32_t attributeId) {
    switch (attributeId) {
        case 1:
            return "ATK";
        case 7:
            return "Crit";
        case 8:
            return "Crit Bonus";
        case 9:
            return "DPEN";
        default:
            return {};
    }
}
