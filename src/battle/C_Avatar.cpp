#include "battle/C_Avatar.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

/// The hero kind of a hero fighter; none for other fighters or an unknown id (logged).
const M_Hero* heroKindOf(const M_Character& character) {
    if (character.type != C_Enum::CharacterType::Hero) return nullptr;
    const auto* found =
        GameManager::instance ? GameManager::instance->herosDic.find(character.id) : nullptr;
    if (!found) {
        engine::log::error("versus cell: no hero kind ", character.id,
                           "; its own kingdom and element shown");
        return nullptr;
    }
    return found->get();
}

}  // namespace

void C_Avatar::SetCharacter(const M_Character& character) {
    ui_build::trySprite(fAvatar,
                        "Sprites/AvBackGround/CBC" + std::to_string((character.star + 1) / 2));
    const M_Hero* kind = heroKindOf(character);
    ui_build::trySprite(kingdomImg,
                        "Sprites/Kingdom/48/48_" + (kind ? kind->kingdom : character.kingdom));
    ui_build::trySprite(elementImg,
                        "Sprites/Element/48/48_" + (kind ? kind->element : character.element));
    ui_build::trySprite(avatarImg, "Sprites/Avatar/at" + character.id);
    if (character.level != -1) ui_build::setText(lvTxt, "Lv." + std::to_string(character.level));
    ui_build::setShown(avImg, character.star % 2 == 0 && character.star != 0);
}

engine::GameObject* C_Avatar::build(const engine::Template&) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("C_Avatar");
    auto* cell = root->addComponent<C_Avatar>();
    engine::Transform* parent = root->transform();
    cell->avatarImg = ui_build::widget<engine::Image>(parent, "avatarImg", ui_build::centred({}));
    cell->fAvatar = ui_build::widget<engine::Image>(parent, "fAvatar", ui_build::centred({}));
    cell->avImg = ui_build::widget<engine::Image>(parent, "avImg", ui_build::centred({}));
    cell->kingdomImg = ui_build::widget<engine::Image>(parent, "kingdomImg", ui_build::centred({}));
    cell->elementImg = ui_build::widget<engine::Image>(parent, "elementImg", ui_build::centred({}));
    cell->lvTxt = ui_build::widget<engine::Text>(parent, "lvTxt", ui_build::centred({}));
    return root;
}
