#pragma once
// One office slot of the administration dialog: the viceroy slot or one of the leader slots,
// empty or showing its holder. Only the guild master's taps open the officer chooser; the
// server decides the change. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_MemberInGuild.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class DialogGuildAdmin;

class ManagementInGuild : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> imgEmpty, imgViceroy, imgLeader;
    engine::ObjRef<engine::Button> btnChoose, btnChange;
    engine::ObjRef<engine::Text> nameMemb, txtPosition;
    engine::ObjRef<engine::Image> avarMember;
    engine::ObjRef<DialogGuildAdmin> parent;
    std::int32_t pos = 0;
    std::int32_t idx = -1;
    M_MemberInGuild crMemb;

    void IsViceroy();
    void IsLeader(std::int32_t index);
    void SetData(const M_MemberInGuild& member);
    void OnTouchChoose();
    void OnTouchChange();

protected:
    void OnEnable() override;

private:
    void showEmpty();
    void openChooser() const;
};
