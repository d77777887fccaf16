#pragma once
// The portrait cell of one fighter on the versus intro: avatar, frame by star count (with the
// extra piece for even counts), kingdom and element badges and level. A sprite that cannot be
// found leaves its image as it was. Main thread only.

#include "data/M_Character.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
class Template;
}  // namespace engine

class C_Avatar : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Battle/C_Avatar";

    engine::ObjRef<engine::Image> fAvatar;  // frame "Sprites/AvBackGround/CBC" + (star + 1) / 2
    engine::ObjRef<engine::Image> avImg;    // extra frame piece, even star counts only
    engine::ObjRef<engine::Image> kingdomImg;
    engine::ObjRef<engine::Image> avatarImg;
    engine::ObjRef<engine::Image> elementImg;
    engine::ObjRef<engine::Text> lvTxt;

    /// Fills the cell; the caller activates it afterwards. A hero's kingdom and element come
    /// from its hero kind, any other fighter's from its own record.
    void SetCharacter(const M_Character& character);

    /// The cell's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);
};
