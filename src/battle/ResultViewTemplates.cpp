#include "battle/ResultViewTemplates.h"

#include "battle/BoxStatistical.h"
#include "battle/C_CompleteBR.h"
#include "battle/ItemStatistical.h"
#include "battle/RewardEndGame.h"
#include "battle/SR_Scene.h"
#include "modes/C_LstItemReward.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;
using ui_build::centred;
using Vec2 = engine::Vec2;

constexpr int kResultSortingOrder = 300;
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kCellSize{110.0f, 134.0f};
constexpr Vec2 kIconSize{110.0f, 110.0f};
// The screen's rows from the top, each below the one before: banner, title, stars, conditions,
// rewards, the three-star hint and the tap hint at the bottom.
constexpr float kStarsY = -260.0f;        // 80 high: 220 to 300 from the top
constexpr float kConditionsY = -385.0f;   // 150 high: 310 to 460
constexpr float kRewardsY = -538.0f;      // 150 high: 463 to 613
constexpr float kMaxStarHintY = -635.0f;  // 40 high: 615 to 655

engine::Text* termLabel(engine::Transform* parent, const char* name,
                        const ui_build::Placement& where, int size, const char* term) {
    engine::Text* label = ui_build::label(parent, name, where, size);
    label->setRaycastTarget(false);
    TermText::show(label, term);
    return label;
}

/// A reward cell of the result screen: the icon with its amount over a button, the item's
/// name under it.
engine::GameObject* rewardCell(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("ItemRewardSR", kCellSize);
    root->addComponent<engine::Image>()->setColor({0.15f, 0.15f, 0.22f, 1.0f});
    root->addComponent<engine::Button>();
    if (engine::GameObject* icon = engine::Instantiate("Prefabs/rewardPrf", root->transform()))
        ui_build::place(*icon, root->transform(), at(kTop, {0.0f, -kIconSize.y / 2}, kIconSize));
    engine::Text* name = ui_build::label(root->transform(), SR_Scene::kRewardName,
                                         at({0.5f, 0.0f}, {0.0f, 11.0f}, {kCellSize.x, 22}), 16);
    name->setRaycastTarget(false);
    return root;
}

engine::GameObject* banner(engine::Transform* parent, const char* name, const char* term,
                           engine::Color colour) {
    engine::Text* label = termLabel(parent, name, at(kTop, {0.0f, -90.0f}, {700, 110}), 84, term);
    label->setColor(colour);
    label->gameObject()->setActive(false);
    return label->gameObject();
}

/// One hidden portrait anchor per configured hero kind, all at the portrait's place.
void portraitAnchors(engine::Transform* screen, SR_Scene& result) {
    const GameManager* manager = GameManager::instance;
    if (!manager) return;
    for (const auto& [id, kind] : manager->herosDic) {
        engine::Image* portrait =
            ui_build::picture(screen, "posHero", at({0.0f, 0.5f}, {220.0f, -20.0f}, {360, 480}));
        portrait->setRaycastTarget(false);
        portrait->gameObject()->setActive(false);
        result.dicPosHero.push_back({id, portrait->transform(), false});
    }
}

engine::GameObject* resultScreen(engine::Transform* canvas) {
    engine::Image* back = ui_build::panel(canvas, "SR_Scene", {}, {0.02f, 0.02f, 0.08f, 0.88f});
    engine::GameObject* root = back->gameObject();
    root->setActive(false);  // hidden before it is enabled: hiding it stops the music
    auto* screen = root->addComponent<SR_Scene>();
    const engine::ObjRef<SR_Scene> self(screen);
    root->addComponent<engine::Button>()->onClick().add([self] {
        if (SR_Scene* shown = self.get()) shown->OnTouch();
    });
    engine::Transform* within = root->transform();
    portraitAnchors(within, *screen);

    screen->txtReward = ui_build::label(within, "txtReward", at(kTop, {80, -190}, {600, 56}), 40);
    screen->txtReward->setRaycastTarget(false);
    for (int i = 0; i < 3; ++i) {
        const Vec2 where{-40.0f + 120.0f * static_cast<float>(i), kStarsY};
        engine::Image* star =
            ui_build::panel(within, "star", at(kTop, where, {80, 80}), {1.0f, 0.85f, 0.2f, 1.0f});
        star->setRaycastTarget(false);
        star->gameObject()->setActive(false);
        screen->lstStarGO.push_back(star->gameObject());
    }
    engine::GameObject* conditions =
        ui_build::child(within, "Content_Conditions", at(kTop, {80, kConditionsY}, {600, 150}));
    conditions->addComponent<engine::VerticalLayoutGroup>()->setSpacing(4.0f);
    conditions->setActive(false);
    screen->Content_Conditions = conditions;

    engine::Image* box = ui_build::panel(within, "BoxReward", at(kTop, {80, kRewardsY}, {760, 150}),
                                         {0.1f, 0.1f, 0.16f, 0.9f});
    engine::GameObject* cells = ui_build::child(box->transform(), "Content_Reward");
    auto* row = cells->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(12.0f);
    row->setChildControlWidth(false);
    row->setChildControlHeight(false);
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    row->setChildAlignment(engine::TextAnchor::MiddleCenter);
    screen->Content_Reward = cells;
    box->gameObject()->setActive(false);
    screen->BoxReward = box->gameObject();

    engine::Text* hint =
        termLabel(within, "desMaxStar", at(kTop, {80, kMaxStarHintY}, {700, 40}), 22, "SR_MaxStar");
    hint->gameObject()->setActive(false);
    screen->desMaxStar = hint->gameObject();
    termLabel(within, "TapToLeave", at({0.5f, 0.0f}, {80, 40}, {500, 36}), 22, "SR_TapToLeave");

    engine::Button* statistics = ui_build::termButton(
        within, "btnStatistical", at({1.0f, 0.0f}, {-130, 60}, {220, 70}), "LB_Statistics");
    statistics->onClick().add([] {
        if (RewardEndGame* dispatch = RewardEndGame::instance) dispatch->OnTouchStatistical();
    });
    return root;
}

engine::GameObject* placed(const char* path, engine::Transform* parent) {
    engine::GameObject* made = engine::Instantiate(path, parent);
    if (made) ui_build::place(*made, parent, {});
    return made;
}

engine::GameObject* resultCanvas(const engine::Template&) {
    engine::GameObject* root =
        ui_build::canvasRoot(nullptr, "RewardEndGame", kResultSortingOrder, true);
    auto* dispatch = root->addComponent<RewardEndGame>();
    engine::Transform* within = root->transform();
    engine::GameObject* screen = resultScreen(within);
    dispatch->SR = screen->getComponent<SR_Scene>();
    SR_Scene* result = dispatch->SR.get();
    result->VictoryGO = banner(within, "VictoryGO", "SR_Victory", {1.0f, 0.85f, 0.25f, 1.0f});
    result->DefeatGO = banner(within, "DefeatGO", "SR_Defeat", {0.75f, 0.75f, 0.8f, 1.0f});
    if (engine::GameObject* panel = placed(C_CompleteBR::kTemplate, within))
        dispatch->CompleteBR = panel->getComponent<C_CompleteBR>();
    if (engine::GameObject* panel = placed(BoxStatistical::kTemplate, within))
        dispatch->NodeStatistical = panel;
    return root;
}

}  // namespace

void ResultViewTemplates::registerAll() {
    engine::Templates::add(SR_Scene::kRewardCell, &rewardCell);
    engine::Templates::add(ItemStatistical::kTemplate, &ItemStatistical::build);
    engine::Templates::add(BoxStatistical::kTemplate, &BoxStatistical::build);
    engine::Templates::add(C_LstItemReward::kTemplate, &C_LstItemReward::build);
    engine::Templates::add(C_CompleteBR::kTemplate, &C_CompleteBR::build);
    engine::Templates::add(RewardEndGame::kTemplate, &resultCanvas);
}
