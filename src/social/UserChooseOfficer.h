#pragma once
// One row of the officer chooser: a member with its sex icon, power and office flags; choosing
// sends the office change for the chooser's slot and hands the member to the chooser once.
// Main thread only.

#include <cstdint>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_MemberInGuild.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class AvaPrf;

class UserChooseOfficer : public engine::Behaviour {
public:
    using Callback = std::function<void(const M_MemberInGuild&)>;

    engine::ObjRef<engine::Text> nameMemb, power;
    engine::ObjRef<engine::GameObject> icMale, icFemale, imgFlagViceroy, imgFlagLeader;
    engine::ObjRef<engine::Button> btnChoose;
    engine::ObjRef<AvaPrf> avatar;
    M_MemberInGuild currMemb;
    std::int32_t pos = 0;
    std::int32_t idx = -1;
    Callback callback;

    void SetPos(std::int32_t office, std::int32_t slot);
    void SetData(const M_MemberInGuild& member);
    void SetCallback(Callback chosen) { callback = std::move(chosen); }
    void OnTouchChoose();
};
