#include "battle/FighterPanelTemplate.h"

#include <array>
#include <string>

#include "battle/C_UIHero.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "shell/C_ParticleSystemAutoDestroy.h"
#include "shell/C_SoftEffect.h"
#include "shell/UiBuild.h"

namespace {

using engine::Color;
using engine::Vec2;
using ui_build::at;
using ui_build::centred;
using ui_build::Placement;

// The panel is laid out in canvas units; kUnit world units each keep it about as wide as the
// model, whose box is 1.4 units wide, and it stands just above the model's head.
constexpr float kUnit = 0.01f;
constexpr Vec2 kPanelSize{150.0f, 56.0f};
constexpr engine::Vec3 kPanelPlace{0.0f, 1.05f, 0.0f};
constexpr float kBarsLeft = 32.0f, kBarsWidth = 114.0f;
constexpr float kHpY = 10.0f, kEpY = -5.0f, kSkillY = -16.0f;
constexpr Vec2 kLabelsPlace{0.0f, 86.0f};  // labels rise above the panel
constexpr Vec2 kSkillAnchor{0.0f, 48.0f};  // the target marker and the tutorial hand
constexpr Vec2 kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f};

constexpr Color kShade{0.05f, 0.05f, 0.1f, 0.85f};
constexpr Color kHealth{0.25f, 0.85f, 0.3f, 1.0f};
constexpr Color kArmor{0.8f, 0.85f, 0.9f, 1.0f};
constexpr Color kEnergy{0.3f, 0.6f, 1.0f, 1.0f};
constexpr Color kCharge{0.95f, 0.6f, 0.15f, 1.0f};
constexpr Color kMinor{1.0f, 0.9f, 0.3f, 1.0f};
constexpr Color kMajor{1.0f, 0.3f, 0.2f, 1.0f};
constexpr Color kGlow{0.55f, 0.95f, 1.0f, 0.9f};
constexpr Color kMarker{1.0f, 1.0f, 0.85f, 1.0f};

/// A bar's place left to right across the panel, at height y.
Placement barAt(float y, float height) {
    return at(kLeft, {kBarsLeft + kBarsWidth * 0.5f, y}, {kBarsWidth, height});
}

engine::Image* box(engine::Transform* parent, const char* name, const Placement& where, Color color,
                   bool shown = true) {
    engine::Image* image = ui_build::panel(parent, name, where, color);
    image->setRaycastTarget(false);
    image->gameObject()->setActive(shown);
    return image;
}

/// A horizontal fill over the whole of its parent.
engine::Image* fill(engine::Transform* parent, const char* name, Color color, bool shown = true) {
    engine::Image* image = box(parent, name, {}, color, shown);
    image->setType(engine::Image::Type::Filled);
    image->setFillMethod(engine::Image::FillMethod::Horizontal);
    return image;
}

engine::Text* text(engine::Transform* parent, const char* name, const Placement& where, int size) {
    engine::Text* label = ui_build::label(parent, name, where, size);
    label->setRaycastTarget(false);
    return label;
}

/// Health: the frame (its clip plays while immortal), armor behind the health fill, the
/// overflow in front, and the armor icon at the bar's end.
void buildHealth(engine::Transform* top, C_UIHero& panel) {
    engine::Image* frame = box(top, "FHp", barAt(kHpY, 16.0f), kShade);
    frame->gameObject()->addComponent<engine::ClipPlayer>()->setClips(
        {{.name = "immortal", .length = engine::kAnimTicksPerSecond, .loop = true, .events = {}}});
    panel.FHp = frame;
    panel.AmL = fill(frame->transform(), "AmL", kArmor);
    panel.Hp = fill(frame->transform(), "Hp", kHealth);
    panel.AmR = fill(frame->transform(), "AmR", kArmor, false);
    panel.shield = box(top, "shield", at(kRight, {8.0f, kHpY}, {16, 16}), kArmor, false);
    panel.hpTest = text(top, "hpTest", at(kRight, {60.0f, kHpY}, {90, 16}), 14);
}

/// Energy with its full markers: a glow around the bar and a pip at its end.
void buildEnergy(engine::Transform* top, C_UIHero& panel) {
    panel.fullMana = box(top, "fullMana", barAt(kEpY, 14.0f), kGlow, false)->gameObject();
    engine::Image* back = box(top, "EpBack", barAt(kEpY, 10.0f), kShade);
    panel.Ep = fill(back->transform(), "Ep", kEnergy);
    panel.fullManaUi =
        box(top, "fullManaUi", at(kRight, {8.0f, kEpY}, {12, 12}), kGlow, false)->gameObject();
    panel.epTest = text(top, "epTest", at(kRight, {60.0f, kEpY}, {90, 16}), 14);
}

/// The skill charge: its fill, the minor and major fills over it and their pips.
void buildSkill(engine::Transform* top, C_UIHero& panel) {
    engine::Image* back = box(top, "posSkill", barAt(kSkillY, 8.0f), kShade);
    panel.posSkill = back->gameObject();
    engine::Transform* bar = back->transform();
    panel.Skill = fill(bar, "Skill", kCharge);
    panel.imageMinor = fill(bar, "imageMinor", kMinor, false);
    panel.imageMajor = fill(bar, "imageMajor", kMajor, false);
    panel.textMinor =
        box(bar, "textMinor", at(kLeft, {-6.0f, 0.0f}, {8, 8}), kMinor, false)->gameObject();
    panel.textMajor =
        box(bar, "textMajor", at(kLeft, {-6.0f, 0.0f}, {8, 8}), kMajor, false)->gameObject();
    panel.skillTest = text(top, "skillTest", at(kRight, {60.0f, kSkillY}, {90, 16}), 14);
}

/// The battle form: level and element at the left, the bars, the skill anchor above, the
/// status-icon row below and the will-fight marker beside the level.
void buildTop(engine::Transform* root, C_UIHero& panel) {
    engine::GameObject* top = ui_build::child(root, "TopUI");
    panel.TopUI = top;
    engine::Transform* at_ = top->transform();
    // Outlined rather than on a box of its own, so a hidden level leaves nothing behind.
    panel.lvTxt = text(at_, "lvTxt", at(kLeft, {14.0f, 0.0f}, {28, 28}), 22);
    auto* outline = panel.lvTxt->gameObject()->addComponent<engine::Outline>();
    outline->setEffectColor(kShade.withAlpha(1.0f));
    outline->setEffectDistance({2.0f, -2.0f});
    panel.elImg = box(at_, "elImg", at(kLeft, {14.0f, 24.0f}, {20, 20}), Color::white());
    buildHealth(at_, panel);
    buildEnergy(at_, panel);
    buildSkill(at_, panel);
    panel.btnHeroSkill = ui_build::child(at_, "btnHeroSkill", centred({36, 36}, kSkillAnchor));
    panel.willFight =
        box(at_, "willFight", at(kLeft, {-8.0f, 0.0f}, {10, 10}), kMarker, false)->gameObject();
    engine::GameObject* row = ui_build::child(
        at_, "posSE", at({0.0f, 0.0f}, {kBarsLeft + kBarsWidth * 0.5f, -12.0f}, {kBarsWidth, 20}));
    auto* layout = row->addComponent<engine::HorizontalLayoutGroup>();
    layout->setSpacing(2.0f);
    layout->setChildForceExpandWidth(false);
    layout->setChildForceExpandHeight(false);
    panel.posSE = row->transform();
}

/// The small form of a display model: the level alone.
void buildBottom(engine::Transform* root, C_UIHero& panel) {
    engine::GameObject* bottom = ui_build::child(root, "BotUI");
    box(bottom->transform(), "lvBack", centred({32, 32}), kShade);
    panel.lvTxt2 = text(bottom->transform(), "lvTxt2", centred({32, 32}), 24);
    bottom->setActive(false);
    panel.BotUI = bottom;
}

// ----- templates placed on the panel -----------------------------------------------------

struct LabelKind {
    const char* path;
    Color color;
    int fontSize;
    Vec2 offset;         // from the label parent, so kinds shown together do not overlap
    const char* sprite;  // a picture instead of a text: the label carries none
};

constexpr std::array<LabelKind, 7> kLabels{{
    {FighterPanelTemplate::kHealLabel, {0.4f, 1.0f, 0.45f, 1.0f}, 34, {0.0f, 38.0f}, nullptr},
    {FighterPanelTemplate::kDameLabel, {1.0f, 1.0f, 1.0f, 1.0f}, 34, {0.0f, 0.0f}, nullptr},
    {FighterPanelTemplate::kCritLabel, {1.0f, 0.45f, 0.2f, 1.0f}, 44, {0.0f, 0.0f}, nullptr},
    {FighterPanelTemplate::kManaLabel, {0.45f, 0.7f, 1.0f, 1.0f}, 28, {0.0f, -34.0f}, nullptr},
    {FighterPanelTemplate::kAmLabel, {0.8f, 0.85f, 0.95f, 1.0f}, 28, {70.0f, -34.0f}, nullptr},
    {FighterPanelTemplate::kDodgeLabel,
     {1.0f, 1.0f, 1.0f, 1.0f},
     0,
     {0.0f, 38.0f},
     "Sprites/Battle/Text/Dodge"},
    {FighterPanelTemplate::kMissLabel,
     {1.0f, 1.0f, 1.0f, 1.0f},
     0,
     {0.0f, 38.0f},
     "Sprites/Battle/Text/Miss"},
}};

engine::GameObject* buildLabel(const LabelKind& kind) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>(kind.path);
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->setSizeDelta({160.0f, 44.0f});
    rect->setAnchoredPosition(kind.offset);
    if (kind.sprite) {
        auto* picture = root->addComponent<engine::Image>();
        picture->setSprite(kind.sprite);
        picture->setRaycastTarget(false);
    } else {
        auto* label = root->addComponent<engine::Text>();
        label->setFontSize(kind.fontSize);
        label->setAlignment(engine::TextAnchor::MiddleCenter);
        label->setColor(kind.color);
        label->setRaycastTarget(false);
    }
    root->addComponent<C_ParticleSystemAutoDestroy>()->time = FighterPanelTemplate::kLabelSeconds;
    return root;
}

engine::GameObject* buildStatusIcon(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("SoftEffectIcon", {20.0f, 20.0f});
    auto* icon = root->addComponent<C_SoftEffect>();
    auto* image = root->addComponent<engine::Image>();
    image->setRaycastTarget(false);
    icon->image = image;
    icon->content = root;
    return root;
}

/// A marker over a fighter's skill anchor: a frame around it in the side's colour.
engine::GameObject* buildMarker(const char* name, Color color) {
    engine::GameObject* root = ui_build::sizedRoot(name, {36.0f, 36.0f});
    engine::Transform* at_ = root->transform();
    for (const Placement& edge :
         {at({0.5f, 1.0f}, {0, -2}, {36, 4}), at({0.5f, 0.0f}, {0, 2}, {36, 4}),
          at(kLeft, {2, 0}, {4, 36}), at(kRight, {-2, 0}, {4, 36})})
        box(at_, "edge", edge, color);
    box(at_, "dot", centred({10, 10}), color);
    return root;
}

void addMissing(const char* path, engine::Template::Builder builder) {
    if (!engine::Templates::has(path)) engine::Templates::add(path, std::move(builder));
}

}  // namespace

void FighterPanelTemplate::registerAll() {
    for (const LabelKind& kind : kLabels)
        addMissing(kind.path, [&kind](const engine::Template&) { return buildLabel(kind); });
    addMissing(kStatusIcon, &buildStatusIcon);
    addMissing(kTargetEnemy, [](const engine::Template&) {
        return buildMarker("TargetEnemy", {1.0f, 0.25f, 0.2f, 1.0f});
    });
    addMissing(kTargetTeam, [](const engine::Template&) {
        return buildMarker("TargetTeam", {0.3f, 1.0f, 0.4f, 1.0f});
    });
}

C_UIHero* FighterPanelTemplate::build(engine::Transform& fighter) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("UIHero");
    root->transform()->setParent(&fighter, false);
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->setSizeDelta(kPanelSize);
    rect->setLocalPosition(kPanelPlace);
    rect->setLocalScale({kUnit, kUnit, 1.0f});
    root->addComponent<engine::Canvas>()->setRenderMode(engine::RenderMode::WorldSpace);
    // The panel stays inactive until it is bound (C_UIHero::set shows it): its bars start
    // running when it is shown.
    root->setActive(false);
    auto* panel = root->addComponent<C_UIHero>();
    buildTop(rect, *panel);
    buildBottom(rect, *panel);
    panel->texts = ui_build::child(rect, "texts", centred({1, 1}, kLabelsPlace))->transform();
    panel->textPrbHeal = kHealLabel;
    panel->textPrbDame = kDameLabel;
    panel->textPrbCrit = kCritLabel;
    panel->textPrbMana = kManaLabel;
    panel->textPrbAm = kAmLabel;
    panel->textPrbDodge = kDodgeLabel;
    panel->textPrbMiss = kMissLabel;
    panel->SoftEffectPrb = kStatusIcon;
    // Left hidden: a model that is never bound (a badge, a showcase) shows no empty panel.
    return panel;
}
