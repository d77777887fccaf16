#include "battle/M_Statistical.h"

#include "battle/C_Sage.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "heroes/M_Sage.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

namespace {

std::int32_t figure(const engine::ParamObject& entry, std::string_view key) {
    if (!entry.containsKey(key)) return 0;
    if (const auto value = entry.tryGetInt(key)) return *value;
    engine::log::error("statistics entry: \"", key, "\" is not a 32-bit number");
    return 0;
}

/// The fighter's record and type, when the playback engine has the actor.
void attachFighter(const PlayGame& playback, M_Statistical& record) {
    const auto found = playback.Objs.find(record.actor);
    if (found == playback.Objs.end()) return;
    if (const I_HeroControl* hero = PlayGame::hero(found->second)) {
        record.character = hero->character();
        record.type = 0;
    } else if (const auto* sage = dynamic_cast<const C_Sage*>(PlayGame::sage(found->second))) {
        record.character = sage->sage;
        record.type = 1;
    }
}

}  // namespace

float M_Statistical::getMVPPoint() const {
    const std::int64_t dealt = std::int64_t{damage} + healing;  // no overflow on huge fights
    return static_cast<float>(damageTaken) * 0.3f + static_cast<float>(dealt);
}

M_Statistical M_Statistical::fromParam(const engine::ParamObject& entry) {
    M_Statistical record;
    if (const auto actor = entry.tryGetText("actor")) record.actor = std::string(*actor);
    record.damage = figure(entry, "damage");
    record.healing = figure(entry, "healing");
    record.damageTaken = figure(entry, "damageTaken");
    return record;
}

M_Statistical::Sides M_Statistical::readSides(const engine::ParamArray& entries) {
    Sides sides;
    const PlayGame* playback = PlayGame::instance;
    if (!playback) return sides;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::ParamObject* entry = entries.tryGetObject(i);
        if (!entry) {
            engine::log::error("statistics entry ", i, " is not an object: skipped");
            continue;
        }
        M_Statistical record = fromParam(*entry);
        attachFighter(*playback, record);
        if (!sides.all.tryAdd(record.actor, record)) {
            engine::log::error("statistics entry for ", record.actor, " repeats: skipped");
            continue;
        }
        Side& side = record.character.team != 0 ? sides.enemies : sides.allies;
        std::string actor = record.actor;
        side.tryAdd(std::move(actor), std::move(record));
    }
    return sides;
}
