#pragma once
// The officer chooser: one row per member of the current guild for the office slot it was
// opened for. A choice shows the member in the slot at once and closes the chooser and the
// administration dialog; the 25015 reply then redraws the offices. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_MemberInGuild.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
class DialogGuildAdmin;

class DialogChooseOfficer : public engine::Behaviour {
public:
    static constexpr const char* kRow = "Prefabs/Guild/UserChooseOfficer";

    const engine::Template* userChooseOfficer = nullptr;
    engine::ObjRef<engine::GameObject> nodeContent;
    std::int32_t pos = 0;
    std::int32_t idx = -1;
    engine::ObjRef<DialogGuildAdmin> parent;

    /// Rebuilds the rows from the current guild's members.
    void SetData();
    void SetPos(std::int32_t office, std::int32_t slot);
    void SetDelegate(DialogGuildAdmin* admin);
    /// The rows' callback: the member goes into the slot, both dialogs close.
    void OnChosen(const M_MemberInGuild& member);
};
