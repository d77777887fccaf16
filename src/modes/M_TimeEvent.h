#pragma once
// One timed dark-gate event as the server last described it: its kind, whether it runs, is
// closed or waits to open, the time left until it ends or opens, its boss, and the attempts
// left (-1 until the event's own info has been received).

#include <cstdint>
#include <memory>
#include <vector>

#include "data/M_MBoss.h"
#include "data/TimeSpan.h"
#include "modes/dark_gate/M_History.h"
#include "shell/C_Enum.h"

namespace engine {
class ParamObject;
}

struct M_TimeEvent {
    C_Enum::ID_DarkGate id = C_Enum::ID_DarkGate::None;
    C_Enum::Status_DarkGate status = C_Enum::Status_DarkGate::InActive;
    /// Seconds left as received.
    std::int32_t timeS = 0;
    std::shared_ptr<M_MBoss> mBoss = std::make_shared<M_MBoss>();
    std::int32_t remain_turn = -1;
    std::int32_t max_turn = 0;
    /// Until the end while Active, until the opening while Waitting; counted down by the card.
    TimeSpan time;
    /// The last attempt history received for this kind.
    std::vector<M_History> lstHistory;

    M_TimeEvent() = default;
    /// An element of "events": "id", then UpdateSfsOj.
    explicit M_TimeEvent(const engine::ParamObject& event);

    /// Status, time left and a new boss record (complete with its kind and skills only while
    /// Active; otherwise it carries the id alone).
    void UpdateSfsOj(const engine::ParamObject& event);
    /// The running time restarts from the received seconds.
    void UpdateTimeSpan();
    /// Running with attempts left; a record fresh from a list (attempts -1) never allows one.
    bool conditionChallenge() const;
};
