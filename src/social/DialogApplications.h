#pragma once
// The applications to join the own guild: one reused row per applicant with accept and
// reject (25008, never "all"); the dialog asks for the list (25014) each time it is shown.
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_MemberInGuild.h"

namespace engine {
class GameObject;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class AvaPrf;
class DialogApplications;

class UserRequireGuild : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> nameMemb, power;
    engine::ObjRef<AvaPrf> avatar;
    M_MemberInGuild member;
    engine::ObjRef<DialogApplications> parent;

    void SetData(const M_MemberInGuild& applicant);
    void OnTouchAccept();
    void OnTouchCancel();
    void SetDelegate(DialogApplications* dialog) { parent = dialog; }

private:
    void answer(bool choice);
};

class DialogApplications : public engine::Behaviour {
public:
    static constexpr const char* kRow = "Prefabs/Guild/UserRequireGuild";

    const engine::Template* userRequestPrf = nullptr;
    engine::ObjRef<engine::GameObject> nodeContent;
    engine::ObjRef<engine::ScrollRect> sc;
    std::vector<engine::ObjRef<UserRequireGuild>> lstMembersRequire;
    engine::ObjRef<engine::GameObject> nodeNoResult;
    std::int32_t pos = 0;

    /// Fills the rows (reused by position), hides the surplus, scrolls to the top.
    void SetData(const std::vector<M_MemberInGuild>& applicants);
    void SetPos(std::int32_t position) { pos = position; }

protected:
    void OnEnable() override;
};
