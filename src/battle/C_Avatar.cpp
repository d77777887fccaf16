/*
 * Builds the portrait cell and fills it from a fighter's record. build creates the images and the
 * label and binds them to the component's fields; SetCharacter then only swaps sprites, text and
 * visibility, so a cell can be filled again for another fighter. A hero's kingdom and element are
 * looked up through GameManager, with the record's own values as the fallback.
 */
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

constexpr float kCell = 110.0f;
// Leaves 9 units of frame on each side of the portrait in a cell of 110.
constexpr float kPortrait = 92.0f;
constexpr float kBadge = 34.0f;
constexpr engine::Color kFrameTint{0.95f, 0.82f, 0.45f, 1.0f};

/// The hero kind of a hero fighter; none for other fighters or an unknown id (logged).
const M_Hero* heroKindOf(const M_Character& character) {
    // Other fighters return quietly, because having no hero kind is normal for them; only a hero
    // with an unknown id is logged.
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
    // Integer division pairs the star counts: 1 and 2 use frame 1, 3 and 4 use frame 2, and 0 uses
    // frame 0.
    ui_build::trySprite(fAvatar,
                        "Sprites/AvBackGround/CBC" + std::to_string((character.star + 1) / 2));
    const M_Hero* kind = heroKindOf(character);
    ui_build::trySprite(kingdomImg,
                        "Sprites/Kingdom/48/48_" + (kind ? kind->kingdom : character.kingdom));
    ui_build::trySprite(elementImg,
                        "Sprites/Element/48/48_" + (kind ? kind->element : character.element));
    ui_build::trySprite(avatarImg, "Sprites/Avatar/at" + character.id);
    // A level of -1 leaves the label's present text, so a refilled cell keeps the former one.
    if (character.level != -1) ui_build::setText(lvTxt, "Lv." + std::to_string(character.level));
    // Tells apart the two counts that share a frame: 4 stars show the piece, 3 do not, and 0 is
    // excluded although it is even.
    ui_build::setShown(avImg, character.star % 2 == 0 && character.star != 0);
}

engine::GameObject* C_Avatar::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("C_Avatar", {kCell, kCell});
    auto* cell = root->addComponent<C_Avatar>();
    engine::Transform* parent = root->transform();
    // Back to front: the frame, the portrait inside it, the even-star piece on the frame's top
    // edge, then badges and level.
    cell->fAvatar = ui_build::picture(parent, "fAvatar", {});
    cell->fAvatar->setColor(kFrameTint);
    cell->avatarImg =
        ui_build::picture(parent, "avatarImg", ui_build::centred({kPortrait, kPortrait}));
    cell->avImg = ui_build::picture(parent, "avImg", at({0.5f, 1.0f}, {0.0f, -4.0f}, {44, 10}));
    cell->avImg->setColor(kFrameTint);
    // Half a badge, 17 units, inward from the corner on both axes keeps the whole badge inside the
    // cell.
    cell->kingdomImg = ui_build::picture(
        parent, "kingdomImg", at({0.0f, 1.0f}, {kBadge / 2, -kBadge / 2}, {kBadge, kBadge}));
    cell->elementImg = ui_build::picture(
        parent, "elementImg", at({1.0f, 1.0f}, {-kBadge / 2, -kBadge / 2}, {kBadge, kBadge}));
    engine::Text* level =
        ui_build::label(parent, "lvTxt", at({0.5f, 0.0f}, {0.0f, 14.0f}, {kCell, 26}), 20);
    level->setRaycastTarget(false);
    cell->lvTxt = level;
    // None of the images takes touches, so they reach whatever lies behind the cell.
    for (const auto* image :
         {&cell->avatarImg, &cell->fAvatar, &cell->avImg, &cell->kingdomImg, &cell->elementImg})
        image->get()->setRaycastTarget(false);
    return root;
}
