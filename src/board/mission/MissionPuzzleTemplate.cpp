// The mission puzzle screen's widget tree, "Scenes/MissionPuzzle": the score and goal, the
// time text and bar, the back button, the board with the camera that shows it, and the start
// countdown overlay above them.
#include <memory>
#include <string>

#include "board/BoardPuzzleController.h"
#include "board/mission/MissionPuzzle.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Templates.h"
#include "platform/world/Camera.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using namespace ui_build;

constexpr engine::Vec2 kTop{0.5f, 1.0f};

/// The time bar's state machine: its states behind "timeCD" are art; here it holds the value.
std::shared_ptr<engine::AnimatorControllerDef> barController() {
    auto def = std::make_shared<engine::AnimatorControllerDef>();
    def->name = "MissionTimeBar";
    def->parameters.push_back(
        {.name = MissionPuzzle::kBarParameter, .type = engine::AnimatorParameterType::Int});
    def->states.push_back({.name = "Idle",
                           .clip = {.name = "Idle",
                                    .length = engine::kAnimTicksPerSecond,
                                    .loop = true,
                                    .events = {}},
                           .speed = 1.0f});
    return def;
}

void buildHud(engine::Transform* parent, MissionPuzzle& screen) {
    engine::Transform* hud =
        panel(parent, "Hud", at(kTop, {0, -90}, {900, 170}), {0.1f, 0.1f, 0.18f, 0.9f})
            ->transform();
    TermText::show(label(hud, "LabelScore", at({0.0f, 1.0f}, {150, -30}, {260, 40}), 22),
                   "LB_Score");
    screen.textYourPoint = label(hud, "textYourPoint", at({0.0f, 1.0f}, {150, -75}, {260, 50}), 34);
    TermText::show(label(hud, "LabelGoal", at({1.0f, 1.0f}, {-150, -30}, {260, 40}), 22),
                   "LB_Goal");
    screen.textGoal = label(hud, "textGoal", at({1.0f, 1.0f}, {-150, -75}, {260, 50}), 34);
    screen.textTime = label(hud, "textTime", at(kTop, {0, -50}, {200, 60}), 40);

    panel(hud, "BarBack", at({0.5f, 0.0f}, {0, 30}, {820, 26}), {0.2f, 0.2f, 0.2f, 1.0f});
    engine::Image* bar =
        panel(hud, "imgLoadingBar", at({0.5f, 0.0f}, {0, 30}, {820, 26}), {0.3f, 0.8f, 0.4f, 1.0f});
    bar->setType(engine::Image::Type::Filled);
    bar->setFillMethod(engine::Image::FillMethod::Horizontal);
    screen.imgLoadingBar = bar;
    auto* animator = bar->gameObject()->addComponent<engine::Animator>();
    animator->setController(barController());
    screen.BarAnimator = animator;
}

// The board's gems are world sprites: the screen's own camera shows them below the display and
// turns touches into cells. Its view is centred a little below the board's middle.
constexpr engine::Vec3 kCameraPosition{2.5f, 4.5f, -10.0f};
constexpr float kCameraHalfHeight = 6.0f;

void buildCamera(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::create("MissionCamera");
    object->transform()->setParent(parent, false);
    object->setTag(engine::Camera::kMainCameraTag);
    auto* camera = object->addComponent<engine::Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(kCameraHalfHeight);
    object->transform()->setLocalPosition(kCameraPosition);
}

void buildBoard(engine::Transform* parent, MissionPuzzle& screen) {
    buildCamera(parent);
    engine::GameObject* root = engine::GameObject::create("Board");
    root->transform()->setParent(parent, false);
    auto* board = root->addComponent<PuzzleGamePlay::BoardPuzzleController>();
    board->MainBoard = root;
    engine::GameObject* container = engine::GameObject::create("ContainerPuzzle");
    container->transform()->setParent(root->transform(), false);
    board->ContainerPuzzle = container;
    screen.ownBoard = board;
}

void buildCountDown(engine::Transform* parent, MissionPuzzle& screen) {
    engine::GameObject* overlay = child(parent, "ContainerCountDown");
    panel(overlay->transform(), "Dimmer", {}, {0, 0, 0, 0.55f});
    screen.imageCD = picture(overlay->transform(), "imageCD", centred({260, 260}));
    screen.textCountDown =
        label(overlay->transform(), "textCountDown", centred({200, 80}, {0, -180}), 48);
    for (const char* step : {"CD_3", "CD_2", "CD_1", "CD_Go"})
        screen.listSpriteCD.push_back(std::string("Sprites/MissionPuzzle/") + step);
    screen.ContainerCountDown = overlay;
}

engine::GameObject* build() {
    engine::GameObject* root = fullScreenRoot("MissionPuzzle");
    auto* screen = root->addComponent<MissionPuzzle>();
    buildHud(root->transform(), *screen);
    buildBoard(root->transform(), *screen);
    engine::Button* back =
        termButton(root->transform(), "BtnBack", at({0.0f, 1.0f}, {80, -40}, {120, 60}), "LB_Back");
    const engine::ObjRef<MissionPuzzle> self = screen;
    back->onClick().add([self] {
        if (MissionPuzzle* shown = self.get()) shown->OnBack();
    });
    buildCountDown(root->transform(), *screen);
    return root;
}

}  // namespace

void registerMissionPuzzleTemplate() {
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + MissionPuzzle::kTemplate,
                           [](const engine::Template&) { return build(); });
}
