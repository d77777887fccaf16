#include "battle/BattleViewTemplate.h"

#include <memory>
#include <string>

#include "battle/BattleExtrasTemplate.h"
#include "battle/BattleHudTemplate.h"
#include "battle/BattleSetupUI.h"
#include "battle/C_ActiveSkill.h"
#include "battle/C_Avatar.h"
#include "battle/C_Magician.h"
#include "battle/C_MagicianScripts.h"
#include "battle/C_Sage.h"
#include "battle/C_UIMagician.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "battle/PlayGameTemplate.h"
#include "battle/RewardEndGame.h"
#include "battle/StatusEffectGlossaryTemplate.h"
#include "battle/UIPlayManager.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/ParticleSystem.h"
#include "shell/TextImage.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;
using ui_build::Placement;
using Vec2 = engine::Vec2;

const Placement kFill{};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottomLeft{0.0f, 0.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};
constexpr engine::Color kShade{0.05f, 0.05f, 0.1f, 0.85f};
constexpr engine::Color kEnergy{0.3f, 0.6f, 1.0f, 1.0f};
constexpr engine::Color kFullGlow{0.55f, 0.95f, 1.0f, 0.45f};

// The board stands below the field; the battle camera sees both.
constexpr engine::Vec3 kBoardPosition{-2.5f, -9.0f, 0.0f};
constexpr engine::Vec3 kCameraPosition{0.0f, -3.0f, -10.0f};
constexpr float kCameraHalfHeight = 7.0f;
constexpr const char* kEmptySkillSlot = "Sprites/Sage_Academy/Skill/slot_empty";
constexpr const char* kUltimateIcon = "Sprites/Sage_Academy/Skill/ultimate";
constexpr float kUltimateHitSeconds = 0.2f;

engine::Text* hudText(engine::Transform* parent, const char* name, const Placement& where, int size,
                      const std::string& text) {
    engine::Text* label = ui_build::label(parent, name, where, size);
    label->setText(text);
    label->setRaycastTarget(false);
    return label;
}

/// A sage's energy bar: the fill, the glow shown while it is full, and the energy as numbers,
/// which only test play shows.
C_UIMagician* energyBar(engine::Transform* parent, const Placement& where) {
    engine::Image* back = ui_build::panel(parent, "Bar", where, kShade);
    engine::Image* fill = ui_build::panel(back->transform(), "Ep", kFill, kEnergy);
    fill->setType(engine::Image::Type::Filled);
    auto* bar = back->gameObject()->addComponent<C_UIMagician>();
    bar->Ep = fill;
    engine::Image* glow = ui_build::panel(back->transform(), "fullMana", kFill, kFullGlow);
    glow->setRaycastTarget(false);
    glow->gameObject()->setActive(false);
    bar->fullMana = glow->gameObject();
    engine::Text* numbers =
        ui_build::label(back->transform(), "epTest", at(kTop, {0, 10}, {96, 16}), 12);
    numbers->setRaycastTarget(false);
    numbers->gameObject()->setActive(false);
    bar->epTest = numbers;
    return bar;
}

/// One active-skill button: its icon, and its energy bar under it.
engine::GameObject* activeSkillButton(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("ActiveSkill", {72.0f, 90.0f});
    auto* button = root->addComponent<C_ActiveSkill>();
    engine::Button* tap = ui_build::imageButton(root->transform(), "Icon",
                                                at({0.5f, 1.0f}, {0.0f, -36.0f}, {72, 72}));
    button->image = tap->gameObject()->getComponent<engine::Image>();
    ui_build::trySprite(button->image, kEmptySkillSlot);  // until a skill takes the slot
    const engine::ObjRef<C_ActiveSkill> self(button);
    tap->onClick().add([self] {
        if (C_ActiveSkill* skill = self.get()) skill->RequestSageSkill();
    });
    button->UIMagician = energyBar(root->transform(), at({0.5f, 0.0f}, {0.0f, 6.0f}, {72, 10}));
    return root;
}

/// The first sage ultimate, the fallback of every other: a tap target, a bar and a hit on each
/// target.
engine::GameObject* plainUltimate(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("Ultimate", {96.0f, 110.0f});
    root->addComponent<C_Magician_FxHit>()->timeHit = kUltimateHitSeconds;
    auto* player = root->addComponent<C_Magician>();
    player->nameVideoClip = BattleViewTemplate::kUltimateVideo;
    engine::Button* tap = ui_build::imageButton(root->transform(), "Icon",
                                                at({0.5f, 1.0f}, {0.0f, -48.0f}, {96, 96}));
    ui_build::trySprite(
        engine::ObjRef<engine::Image>(tap->gameObject()->getComponent<engine::Image>()),
        kUltimateIcon);
    const engine::ObjRef<C_Magician> self(player);
    tap->onClick().add([self] {
        if (C_Magician* ultimate = self.get()) ultimate->RequestSageSkill();
    });
    player->UIMagician = energyBar(root->transform(), at({0.5f, 0.0f}, {0.0f, 6.0f}, {96, 10}));
    player->point = root;
    return root;
}

/// A sage or celestial panel in a screen corner: active skills in a row, the ultimate beside.
C_Sage* sagePanel(engine::Transform* hud, const char* name, Vec2 corner, float side) {
    // Beside the board, never over it: the active skills in a row, the ultimate at the end.
    engine::GameObject* root =
        ui_build::child(hud, name, at(corner, {side * 220.0f, 70.0f}, {420, 120}));
    auto* panel = root->addComponent<C_Sage>();
    engine::GameObject* row =
        ui_build::child(root->transform(), "content", at({0.0f, 0.5f}, {130.0f, 0.0f}, {240, 100}));
    auto* layout = row->addComponent<engine::HorizontalLayoutGroup>();
    layout->setSpacing(8.0f);
    layout->setChildControlWidth(false);
    layout->setChildControlHeight(false);
    layout->setChildForceExpandWidth(false);
    layout->setChildForceExpandHeight(false);
    panel->content = row->transform();
    panel->prb = BattleViewTemplate::kActiveSkill;
    panel->ultimateSkillPos =
        ui_build::child(root->transform(), "ultimate", at({1.0f, 0.5f}, {-52.0f, 0.0f}, {100, 110}))
            ->transform();
    return panel;
}

/// The overlay stands open until "End" plays its closing, then stands open for the next fight.
std::shared_ptr<engine::AnimatorControllerDef> versusController() {
    auto def = std::make_shared<engine::AnimatorControllerDef>();
    def->name = "Versus";
    def->parameters.push_back({.name = "End", .type = engine::AnimatorParameterType::Trigger});
    const auto state = [](const char* name, engine::AnimTicks length) {
        return engine::AnimatorStateDef{
            .name = name, .clip = {.name = name, .length = length, .loop = false, .events = {}}};
    };
    def->states = {state("Open", engine::kAnimTicksPerSecond),
                   state("Close", static_cast<engine::AnimTicks>(UIPlayManager::kCloseSeconds *
                                                                 engine::kAnimTicksPerSecond))};
    def->transitions.push_back(
        {.from = "", .to = "Close", .conditions = {{.parameter = "End"}}, .exitTime = {}});
    def->transitions.push_back({.from = "Close", .to = "Open", .conditions = {}, .exitTime = 1.0});
    return def;
}

void buildVersus(engine::GameObject& battle, UIPlayManager& versus) {
    engine::Image* overlay = ui_build::panel(battle.transform(), "vsScreen", kFill, kShade);
    hudText(overlay->transform(), "VS", ui_build::centred({300, 160}), 96, "VS");
    for (int i = 0; i < 5; ++i) {
        for (const float side : {-1.0f, 1.0f}) {
            const Vec2 where{side * 420.0f, 240.0f - static_cast<float>(i) * 120.0f};
            engine::GameObject* cell =
                engine::Instantiate(C_Avatar::kTemplate, overlay->transform());
            if (!cell) continue;
            ui_build::place(*cell, overlay->transform(), ui_build::centred({110, 110}, where));
            cell->setActive(false);
            (side < 0 ? versus.avL : versus.avR).push_back(cell);
        }
    }
    auto* animation = overlay->gameObject()->addComponent<engine::Animator>();
    animation->setController(versusController());
    versus.animVs = animation;
    overlay->gameObject()->setActive(false);
    versus.vsScreen = overlay->gameObject();
    // The dark gate's Christmas decoration over the fight; the versus root shows it.
    engine::GameObject* snow = ui_build::child(battle.transform(), "Snow", kFill);
    auto* flakes = snow->addComponent<engine::ParticleSystem>();
    flakes->setLoop(true);
    flakes->setPlayOnAwake(true);
    snow->setActive(false);
    versus.Snow = snow;
}

void buildBoard(engine::GameObject& play, FightingUI& screen) {
    engine::GameObject* object =
        engine::Instantiate(PuzzleGamePlay::BoardTemplates::kBoard, play.transform());
    auto* board = object ? object->getComponent<PuzzleGamePlay::BoardPuzzleController>() : nullptr;
    if (!board) {
        engine::log::error("battle view: the board template made no board");
        return;
    }
    object->transform()->setLocalPosition(kBoardPosition);
    board->textSprite = TextImage::kTemplate;
    board->listTextSprite = TextImage::praiseSprites();
    FightingUI::attachBoard(*board);
    BattleHudTemplate::buildComboText(screen, *board);
}

}  // namespace

void BattleViewTemplate::registerAll() {
    engine::Templates::add(kActiveSkill, &activeSkillButton);
    engine::Templates::add(C_Sage::kFallbackUltimate, &plainUltimate);
    StatusEffectGlossaryTemplate::registerAll();
    BattleHudTemplate::registerAll();
}

engine::GameObject* BattleViewTemplate::build(engine::GameObject& battle) {
    auto* versus = battle.addComponent<UIPlayManager>();
    engine::GameObject* play = ui_build::child(battle.transform(), "ScenePlay", kFill);
    versus->ScenePlay = play;

    engine::GameObject* cameraObject = engine::GameObject::create("BattleCamera");
    cameraObject->transform()->setParent(play->transform(), false);
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->addComponent<engine::Camera>();
    cameraObject->addComponent<engine::Physics2DRaycaster>();  // taps on the fighters
    camera->setOrthographic(true);
    camera->setOrthographicSize(kCameraHalfHeight);
    cameraObject->transform()->setLocalPosition(kCameraPosition);  // the view sits on its screen

    engine::GameObject* hud = ui_build::child(play->transform(), "FightingUI", kFill);
    auto* screen = hud->addComponent<FightingUI>();
    engine::GameObject* playback = buildPlayGame(*play);
    auto* controller = playback->getComponent<PlayGame>();
    BattleHudTemplate::build(*screen, *controller);
    BattleExtrasTemplate::build(battle, *screen, *controller);
    controller->sageLObj = sagePanel(hud->transform(), "sageL", kBottomLeft, 1.0f);
    controller->celLObj = sagePanel(hud->transform(), "celL", {0.0f, 0.18f}, 1.0f);
    // The other side's sage stands above the auto button.
    controller->sageRObj = sagePanel(hud->transform(), "sageR", {1.0f, 0.2f}, -1.0f);
    controller->celRObj = sagePanel(hud->transform(), "celR", {1.0f, 0.375f}, -1.0f);
    screen->puStatusEffect = StatusEffectGlossaryTemplate::build(*hud->transform());
    buildBoard(*play, *screen);
    versus->SceneBattleSetup = BattleSetupUI::build(battle.transform())->gameObject();
    buildVersus(battle, *versus);
    // The result views come with the battle's start-up list (absent in bare view tests).
    if (engine::Templates::has(RewardEndGame::kTemplate)) {
        engine::GameObject* results =
            engine::Instantiate(RewardEndGame::kTemplate, battle.transform());
        if (results) ui_build::place(*results, battle.transform(), kFill);
    }
    return play;
}
