#pragma once
// The fighter interface: how playback, the board and the battle screen drive every fighter
// view (heroes and monsters, sages and celestials). Operations in slot order.

#include <cstdint>

#include "battle/M_Prop.h"
#include "platform/net/ParamObject.h"
#include "platform/net/ParamValue.h"
#include "shell/C_Enum.h"

namespace engine {
class GameObject;
}

class I_Control {
public:
    virtual ~I_Control() = default;

    /// Plays animation `par` (a hero's animation number) or a sage's skill id; `extra` is the
    /// skill's extra data, used by sage views only.
    virtual void Play(const engine::ParamValue& par, bool isMiss, bool isSkill,
                      const engine::ParamObject* extra) = 0;
    /// Applies the queued energy changes.
    virtual void ChangeEp() = 0;
    virtual void PushChangeEp(const M_Prop& prop) = 0;
    /// Ready for the next action (a hero: idle, dead or hidden).
    virtual bool IsPlay() = 0;
    /// The anchor of the target marker and the tutorial hand.
    virtual engine::GameObject* GetPosSkill() = 0;
    virtual engine::GameObject* GetGameObject() = 0;
    virtual engine::GameObject* GetAnimObj() = 0;
    /// Queues an energy change of value and applies the queue at once.
    virtual void ChangeEp(std::int32_t value) = 0;
    virtual C_Enum::CharacterType type() const = 0;
};
