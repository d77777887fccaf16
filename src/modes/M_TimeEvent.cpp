/*
 * Turns a server entry into a dark-gate event and refreshes it when newer data arrives. The
 * constructor fixes the kind once, and UpdateSfsOj then replaces the status, the time and the
 * boss. Attempts and history are not touched by a refresh. The raw numbers pass through kindFrom
 * and statusFrom, which log unknown values and fall back to None or InActive.
 */
#include "modes/M_TimeEvent.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

using Kind = C_Enum::ID_DarkGate;
using Status = C_Enum::Status_DarkGate;

Kind kindFrom(std::int32_t value) {
    if (value == static_cast<std::int32_t>(Kind::DarkRealm)) return Kind::DarkRealm;
    if (value == static_cast<std::int32_t>(Kind::EndlessNight)) return Kind::EndlessNight;
    engine::log::error("dark gate event of unknown kind ", value);
    return Kind::None;
}

Status statusFrom(std::int32_t value) {
    switch (value) {
        case static_cast<std::int32_t>(Status::Active):
            return Status::Active;
        case static_cast<std::int32_t>(Status::Waitting):
            return Status::Waitting;
        case static_cast<std::int32_t>(Status::InActive):
            return Status::InActive;
        default:
            engine::log::error("dark gate event of unknown status ", value, "; shown closed");
            return Status::InActive;
    }
}

}  // namespace

M_TimeEvent::M_TimeEvent(const engine::ParamObject& event) : id(kindFrom(event.getInt("id"))) {
    UpdateSfsOj(event);
}

void M_TimeEvent::UpdateSfsOj(const engine::ParamObject& event) {
    status = statusFrom(event.getInt("status"));
    timeS = event.getInt("time");
    UpdateTimeSpan();
    // A fresh record is filled and stored only at the end, so whoever still holds the previous
    // boss keeps it unchanged.
    auto boss = std::make_shared<M_MBoss>();
    boss->id = event.getText("boss_id");
    if (status == Status::Active) {
        boss->kingdom = event.getText("kingdom");
        boss->element = event.getText("element");
        boss->level = event.getInt("boss_level");
        boss->power = event.getInt("enemy_power");
        // The kind must already be known here; one other than DarkRealm, None included, gets
        // BossEN.
        boss->mode = id == Kind::DarkRealm ? C_Enum::HeroMode::BossDR : C_Enum::HeroMode::BossEN;
        boss->UpdateConfig();
        boss->UpdateSkill(boss->id);
    }
    mBoss = std::move(boss);
}

// Overwrites whatever the countdown had reached, so timeS has to be stored before this call.
void M_TimeEvent::UpdateTimeSpan() {
    time = TimeSpan::fromSeconds(timeS);
}

bool M_TimeEvent::conditionChallenge() const {
    return status == Status::Active && remain_turn > 0;
}
