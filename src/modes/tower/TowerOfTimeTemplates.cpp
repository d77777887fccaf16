// The tower's widget trees: the screen "Scenes/TowerOfTime", its floor row and its
// leaderboard row.
#include <string>

#include "heroes/HeroCirclePref.h"
#include "modes/tower/Floor_TOF.h"
#include "modes/tower/LeaderPlayerPrf.h"
#include "modes/tower/TowerOfTime.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "shell/TermText.h"
#include "shell/UiBind.h"
#include "shell/UiBuild.h"

namespace {

using namespace ui_build;

constexpr engine::Color kRowColour{0.22f, 0.2f, 0.32f, 1.0f};
constexpr engine::Color kPanelColour{0.12f, 0.11f, 0.18f, 0.96f};

/// A button calling `run` on the component while it exists.
engine::Text* leftLabel(engine::Transform* parent, const char* name, const Placement& place,
                        int size) {
    engine::Text* text = label(parent, name, place, size);
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    return text;
}

/// A modal panel of the screen: dimmer, body, title and close button; returns the body.
engine::Transform* modal(engine::Transform* parent, const char* name, engine::Vec2 size,
                         engine::GameObject*& root, engine::Button*& close) {
    root = child(parent, name);
    panel(root->transform(), "Dimmer", {}, {0, 0, 0, 0.6f});
    engine::Transform* body =
        panel(root->transform(), "Body", centred(size), kPanelColour)->transform();
    close = termButton(body, "BtnClose", at({1, 1}, {-70, -36}, {120, 52}), "Close");
    root->setActive(false);
    return body;
}

}  // namespace

engine::GameObject* Floor_TOF::build() {
    engine::GameObject* root = sizedRoot("Floor_TOF", {1000, 150});
    root->addComponent<engine::Image>()->setColor(kRowColour);
    auto* row = root->addComponent<Floor_TOF>();
    engine::Transform* top = root->transform();
    row->HeroCircle = QuickFunction::getAssetPref(HeroCirclePref::kTemplate);
    row->txtFloorLvl = leftLabel(top, "txtFloorLvl", at({0, 0.5f}, {110, 0}, {200, 60}), 30);
    for (int i = 0; i < kEnemySlots; ++i) {
        const std::string name = "slotHero" + std::to_string(i);
        row->slotHero.push_back(
            child(top, name.c_str(), at({0, 0.5f}, {280.0f + 105.0f * i, 0}, {96, 96}))
                ->transform());
    }
    engine::GameObject* challenge =
        child(top, "PanelChallenge", at({1, 0.5f}, {-200, 0}, {180, 120}));
    bindTap(termButton(challenge->transform(), "BtnChallenge", centred({170, 60}, {0, 24}),
                       "LB_Attack"),
            row, &Floor_TOF::OnChallengeClick);
    engine::GameObject* completed =
        child(top, "PanelCompleted", at({1, 0.5f}, {-200, 0}, {180, 120}));
    row->txtFloorComplete = label(completed->transform(), "txtFloorComplete", {}, 22);
    engine::GameObject* locked = child(top, "PanelLocked", at({1, 0.5f}, {-200, 0}, {180, 120}));
    row->txtFloorLocked = label(locked->transform(), "txtFloorLocked", {}, 22);
    row->panelState = {challenge, completed, locked};
    bindTap(termButton(top, "BtnReward", at({1, 0.5f}, {-60, 30}, {100, 50}), "LB_TowerReward"),
            row, &Floor_TOF::OnRewardClick);
    engine::Button* leader =
        termButton(top, "LeaderBoard", at({1, 0.5f}, {-60, -34}, {100, 50}), "LB_TowerRank");
    bindTap(leader, row, &Floor_TOF::OnLeaderClick);
    row->LeaderBoard = leader->gameObject();
    return root;
}

engine::GameObject* LeaderPlayerPrf::build() {
    engine::GameObject* root = sizedRoot("LeaderPlayerPrf", {820, 100});
    root->addComponent<engine::Image>()->setColor(kRowColour);
    auto* row = root->addComponent<LeaderPlayerPrf>();
    bindTap(root->addComponent<engine::Button>(), row, &LeaderPlayerPrf::OnClick);
    engine::Transform* top = root->transform();
    row->txtRank = label(top, "txtRank", at({0, 0.5f}, {45, 0}, {70, 60}), 30);
    row->imgGlory = picture(top, "imgGlory", at({0, 0.5f}, {45, 0}, {70, 70}));
    row->imgGlory.get()->gameObject()->setActive(false);
    row->imgAvatar = picture(top, "imgAvatar", at({0, 0.5f}, {135, 0}, {80, 80}));
    row->imgFrame = picture(top, "imgFrame", at({0, 0.5f}, {135, 0}, {90, 90}));
    row->txtName = leftLabel(top, "txtName", at({0, 0.5f}, {330, 20}, {260, 40}), 24);
    row->txtLevel = leftLabel(top, "txtLevel", at({0, 0.5f}, {330, -22}, {260, 36}), 20);
    row->txtPower = label(top, "txtPower", at({0.5f, 0.5f}, {110, 0}, {140, 40}), 22);
    row->txtFloor = label(top, "txtFloor", at({1, 0.5f}, {-110, 18}, {200, 40}), 24);
    row->txtComplete = label(top, "txtComplete", at({1, 0.5f}, {-110, -22}, {200, 32}), 16);
    return root;
}

engine::GameObject* TowerOfTime::build() {
    engine::GameObject* root = fullScreenRoot("TowerOfTime");
    root->setActive(false);
    panel(root->transform(), "Background", {}, {0.1f, 0.12f, 0.2f, 1.0f});
    auto* screen = root->addComponent<TowerOfTime>();
    screen->floorPrf = QuickFunction::getAssetPref(Floor_TOF::kTemplate);
    screen->leaderPrf = QuickFunction::getAssetPref(LeaderPlayerPrf::kTemplate);
    screen->rewardTilePrf = QuickFunction::getAssetPref("Prefabs/rewardPrf");
    engine::Transform* top = root->transform();
    bindTap(termButton(top, "BtnBack", at({0, 1}, {80, -40}, {120, 60}), "LB_Back"), screen,
            &TowerOfTime::onBackBtnClick);
    TermText::show(label(top, "Title", at({0.5f, 1}, {0, -40}, {500, 60}), 34), "LB_TowerOfTime");
    engine::ScrollRect* floors =
        scrollList(top, "ScrollFloor", {{0.5f, 0}, {0.5f, 1}, {0, -40}, {1000, -100}});
    screen->scrollFloor = floors;
    screen->floorParent = contentOf(*floors)->transform();

    engine::GameObject* leaderRoot = nullptr;
    engine::Button* closeLeader = nullptr;
    engine::Transform* leaderBody =
        modal(top, "PanelLeaderboard", {880, 640}, leaderRoot, closeLeader);
    bindTap(closeLeader, screen, &TowerOfTime::OnLeaderClose);
    engine::ScrollRect* leaders =
        scrollList(leaderBody, "ScrollLeader", {{0, 0}, {1, 1}, {0, 20}, {-40, -240}});
    screen->leaderParent = contentOf(*leaders)->transform();
    if (engine::GameObject* mine = engine::Instantiate(screen->leaderPrf, leaderBody)) {
        place(*mine, leaderBody, at({0.5f, 0}, {0, 60}, {820, 100}));
        screen->MyRank = mine->getComponent<LeaderPlayerPrf>();
    }

    engine::GameObject* rewardRoot = nullptr;
    engine::Button* closeReward = nullptr;
    engine::Transform* rewardBody = modal(top, "PanelReward", {700, 360}, rewardRoot, closeReward);
    bindTap(closeReward, screen, &TowerOfTime::OnRewardClose);
    screen->txtRewardTitle = label(rewardBody, "txtTitle", at({0.5f, 1}, {0, -40}, {420, 50}), 30);
    engine::GameObject* tiles = child(rewardBody, "Rewards", centred({640, 150}, {0, -20}));
    auto* strip = tiles->addComponent<engine::HorizontalLayoutGroup>();
    strip->setSpacing(12.0f);
    screen->rewardParent = tiles->transform();
    screen->layout = {leaderRoot, rewardRoot};
    return root;
}

void TowerOfTime::registerTemplates() {
    engine::Templates::add(Floor_TOF::kTemplate,
                           [](const engine::Template&) { return Floor_TOF::build(); });
    engine::Templates::add(LeaderPlayerPrf::kTemplate,
                           [](const engine::Template&) { return LeaderPlayerPrf::build(); });
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + kTemplate,
                           [](const engine::Template&) { return build(); });
}
