#include "shell/C_HeroLH.h"

#include "platform/ui/Button.h"

#include <algorithm>
#include <string_view>

#include "data/QuickFunction.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

constexpr engine::Color kBlessedLevel{0.3f, 0.97f, 1.0f, 1.0f};

/// Sets the sprite when it can be found; otherwise the image keeps the one it has.
bool trySprite(const engine::ObjRef<engine::Image>& image, std::string_view path) {
    engine::Image* target = image.get();
    if (!target) return false;
    const auto found = QuickFunction::getAssetImages(path);
    if (!found) return false;
    target->setSprite(*found);
    return true;
}

void setShown(const engine::ObjRef<engine::GameObject>& object, bool show) {
    if (engine::GameObject* target = object.get()) target->setActive(show);
}

template <class Widget>
void setShown(const engine::ObjRef<Widget>& widget, bool show) {
    if (Widget* target = widget.get()) target->gameObject()->setActive(show);
}

bool evenStarMark(std::int32_t star) {
    return star % 2 == 0 && star >= 2 && star <= 10;
}

/// The tier of a star count; a count outside the table is bad data, shown at the nearest end.
int tierOf(std::int32_t star) {
    const auto last = static_cast<std::int32_t>(C_HeroLH::star2color.size()) - 1;
    DATA_FAIL_IF(star < 0 || star > last, C_HeroLH::star2color[std::clamp(star, 0, last)],
                 "hero cell: star ", star, " outside 0..", last);
    return C_HeroLH::star2color[static_cast<std::size_t>(star)];
}

const M_Hero* heroKind(const std::string& id) {
    if (!GameManager::instance) return nullptr;
    const auto* found = GameManager::instance->herosDic.find(id);
    return found ? found->get() : nullptr;
}

engine::GameObject* addMark(engine::GameObject& parent, const char* name) {
    engine::GameObject* mark =
        ui_build::widget<engine::Image>(parent.transform(), name, ui_build::centred({}))
            ->gameObject();
    mark->setActive(false);
    return mark;
}

}  // namespace

C_Node* C_HeroLH::badge() const {
    return dynamic_cast<C_Node*>(notiNode.get());
}

void C_HeroLH::setFrameTier(int tier) {
    trySprite(fAvatar, "Sprites/AvBackGround/CBC" + std::to_string(tier));
}

void C_HeroLH::setKingdomAndElement(const std::string& kingdom, const std::string& element) {
    trySprite(kingdomImg, "Sprites/Kingdom/48/48_" + kingdom);
    trySprite(elementImg, "Sprites/Element/48/48_" + element);
}

void C_HeroLH::setLevelText(std::int32_t level) {
    if (level != -1) UpdateLevel(level);
}

void C_HeroLH::SetCharacter(std::shared_ptr<M_Character> shown) {
    DATA_FAIL_IF_VOID(!shown, "hero cell given no character");
    character = std::move(shown);
    const M_Character& c = *character;
    setFrameTier((c.star + 1) / 2);
    setShown(avImg, c.star % 2 == 0 && c.star != 0);
    const M_Hero* kind = c.type == C_Enum::CharacterType::Hero ? heroKind(c.id) : nullptr;
    if (c.type == C_Enum::CharacterType::Hero && !kind)
        engine::log::error("hero cell: no hero kind ", c.id, "; its own kingdom and element shown");
    setKingdomAndElement(kind ? kind->kingdom : c.kingdom, kind ? kind->element : c.element);
    if (!trySprite(avatarImg, "Sprites/Avatar/at" + c.id))
        trySprite(avatarImg, "Sprites/Avatar/atT1000");
    setLevelText(c.level);
    // The default material undoes a grey look left from an earlier use.
    for (const auto* image :
         {&fAvatar, &avImg, &bAvImg, &avImg2, &kingdomImg, &elementImg, &avatarImg})
        if (engine::Image* target = image->get()) target->setMaterialName("");
    if (engine::Text* level = lvTxt.get()) level->setMaterialName("");
    setShown(imgMercenaries, c.isMercenaries);
    UpdateColorLevel(c.blessing);
    const bool darkGateEnemy = c.team == 1 && GameManager::instance &&
                               GameManager::instance->typeBattle ==
                                   static_cast<std::int32_t>(C_Enum::ETeamType::DARK_GATE);
    setShown(lvTxt, !darkGateEnemy);
}

void C_HeroLH::Set(std::shared_ptr<M_HeroCache> owned, bool isNoti) {
    DATA_FAIL_IF_VOID(!owned, "hero cell given no hero");
    hero = std::move(owned);
    setFrameTier(tierOf(hero->star));
    setShown(avImg, evenStarMark(hero->star));
    if (const M_Hero* kind = heroKind(hero->id)) {
        setKingdomAndElement(kind->kingdom, kind->element);
    } else {
        engine::log::error("hero cell: no hero kind ", hero->id);
    }
    trySprite(avatarImg, "Sprites/Avatar/at" + hero->id);
    setShown(elementImg, true);
    setLevelText(hero->level);
    UpdateColorLevel(hero->blessing);
    if (isNoti) {
        if (C_Node* node = badge()) node->Init("hero_acadamy#" + hero->hash, "hero_acadamy", false);
    }
}

void C_HeroLH::Set(const M_Hero& kind, C_Enum::status mode) {
    int tier = -1;  // no such frame: the frame keeps its sprite
    if (mode == C_Enum::status::newHero || mode == C_Enum::status::showInfo)
        tier = tierOf(kind.star);
    if (mode == C_Enum::status::library) tier = tierOf(kind.maxStar);
    setFrameTier(tier);
    setShown(avImg, evenStarMark(kind.maxStar));
    setKingdomAndElement(kind.kingdom, kind.element);
    trySprite(avatarImg, "Sprites/Avatar/at" + kind.id);
    if (kind.level == -1) return;
    const auto* strongest =
        GameManager::instance ? GameManager::instance->MaxStatHero.find(kind.id) : nullptr;
    DATA_FAIL_IF_VOID(!strongest, "hero cell: no maximum level for ", kind.id);
    UpdateLevel((*strongest)->level);
}

void C_HeroLH::setAscensionDefault(std::shared_ptr<M_HeroCache> owned) {
    Set(std::move(owned), false);
    trySprite(avatarImg, AscensionDefault);
    setShown(elementImg, false);
    if (engine::Text* level = lvTxt.get()) level->setText("");
}

void C_HeroLH::UpdateLevel(std::int32_t level) {
    if (engine::Text* text = lvTxt.get()) text->setText("Lv." + std::to_string(level));
}

void C_HeroLH::UpdateColorLevel(bool blessed) {
    if (engine::Text* text = lvTxt.get())
        text->setColor(blessed ? kBlessedLevel : engine::Color::white());
}

void C_HeroLH::setColorDim(bool dim) {
    isDim = dim;
    const engine::Color tint = engine::Color::white().withAlpha(dim ? 0.5f : 1.0f);
    for (const auto* image : {&bAvImg, &fAvatar, &kingdomImg, &elementImg, &avImg, &avImg2})
        if (engine::Image* target = image->get()) target->setColor(tint);
    if (engine::Text* level = lvTxt.get()) level->setColor(tint);
    if (engine::GameObject* plusIcon = plus.get())
        if (auto* image = plusIcon->getComponent<engine::Image>()) image->setColor(tint);
}

void C_HeroLH::ChooseHero(bool show) {
    setShown(imgChoose, show);
}
void C_HeroLH::Choose1(bool show) {
    setShown(imgChoose1, show);
}
void C_HeroLH::lockHero(bool show) {
    setShown(imgLock, show);
}
void C_HeroLH::showNoti(bool show) {
    setShown(noti, show);
}
void C_HeroLH::showPlusIcon(bool show) {
    setShown(plus, show);
}
void C_HeroLH::showAnim(bool show) {
    setShown(nodeAnim, show);
}
void C_HeroLH::Show() {
    setShown(bAvImg, true);
}

void C_HeroLH::resetUi() {
    ChooseHero(false);
    Choose1(false);
    lockHero(false);
    showAnim(false);
    playHint(false);
    setColorDim(false);
}

void C_HeroLH::OnClick() {
    if (callback) callback(hero);
}

engine::GameObject* C_HeroLH::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("C_HeroLH");
    auto* cell = root->addComponent<C_HeroLH>();
    // The layers fill the cell (its size is its parent's layout's); the marks sit in corners.
    const ui_build::Placement fill{};
    cell->bAvImg = ui_build::widget<engine::Image>(root->transform(), "bAvImg", fill);
    cell->bAvImg->setColor({0.3f, 0.34f, 0.48f, 1.0f});
    cell->avImg2 = ui_build::widget<engine::Image>(root->transform(), "avImg2", fill);
    cell->avatarImg = ui_build::widget<engine::Image>(
        root->transform(), "avatarImg", {{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {-16.0f, -16.0f}});
    cell->fAvatar = ui_build::widget<engine::Image>(root->transform(), "fAvatar", fill);
    cell->fAvatar->setColor({1.0f, 1.0f, 1.0f, 0.0f});  // until a frame sprite is set
    cell->avImg = ui_build::widget<engine::Image>(root->transform(), "avImg", fill);
    cell->avImg->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    cell->kingdomImg = ui_build::widget<engine::Image>(
        root->transform(), "kingdomImg", at({0.0f, 1.0f}, {16.0f, -16.0f}, {28.0f, 28.0f}));
    cell->elementImg = ui_build::widget<engine::Image>(
        root->transform(), "elementImg", at({1.0f, 1.0f}, {-16.0f, -16.0f}, {28.0f, 28.0f}));
    cell->lvTxt = ui_build::widget<engine::Text>(root->transform(), "lvTxt",
                                                 at({0.5f, 0.0f}, {0.0f, 16.0f}, {120.0f, 28.0f}));
    cell->lvTxt->setAlignment(engine::TextAnchor::MiddleCenter);
    // The whole cell is its touch target.
    auto* tap = root->addComponent<engine::Button>();
    tap->setTargetGraphic(cell->bAvImg.get());
    const engine::ObjRef<C_HeroLH> self = cell;
    tap->onClick().add([self] {
        if (C_HeroLH* tapped = self.get()) tapped->OnClick();
    });
    cell->imgChoose = addMark(*root, "imgChoose");
    cell->imgChoose1 = addMark(*root, "imgChoose1");
    cell->imgLock = addMark(*root, "imgLock");
    cell->noti = addMark(*root, "noti");
    cell->plus = addMark(*root, "plus");
    cell->nodeAnim = addMark(*root, "nodeAnim");
    cell->imgMercenaries = addMark(*root, "imgMercenaries");
    // The hero's red dot; an owned hero's Set binds it to that hero's notice.
    cell->notiNode = static_cast<engine::Behaviour*>(ui_build::badge(
        root->transform(), "notiNode", at({1.0f, 1.0f}, {-10.0f, -10.0f}, {20.0f, 20.0f}),
        {0.9f, 0.15f, 0.1f, 1.0f}));
    // The hint pulse lists play on the cards a choice may take.
    auto* hint = root->addComponent<engine::ClipPlayer>();
    hint->setClips({{.name = std::string(kHintClip),
                     .length = engine::kAnimTicksPerSecond * 4 / 5,
                     .loop = true,
                     .events = {}}});
    hint->stop();
    return root;
}

void C_HeroLH::playHint(bool play) {
    auto* hint = getComponent<engine::ClipPlayer>();
    if (!hint) return;
    if (play) {
        if (!hint->isPlaying(kHintClip)) hint->play(kHintClip);
    } else {
        hint->stop();
    }
}
