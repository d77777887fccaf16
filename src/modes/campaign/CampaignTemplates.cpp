// The campaign map's screen, the chapter maps (a winding path of twelve points) and the
// player's marker, built in code.

#include <string>

#include "connection/AvaPrf.h"
#include "modes/AFKBox.h"
#include "modes/CampaignUI.h"
#include "modes/campaign/BoxItemRewardDetail.h"
#include "modes/campaign/BoxStarReward.h"
#include "modes/campaign/NodeCurrentStage.h"
#include "modes/campaign/NodeStaticCampaign.h"
#include "modes/campaign/StageLine.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Bezier.h"
#include "shell/TitledPopup.h"
#include "shell/UiBuild.h"
#include "shop/FastRewardConfirm.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using ui_build::at;

// Used both to register the marker and to find it from the chapter maps, so the two cannot drift
// apart.
constexpr const char* kMarker = "Prefabs/Campaigns/NodeCurrentStage";
constexpr const char* kAvatar = "Prefabs/Profile/AvaPrf";
// Upper bound of the registration loop; chapter numbers above it get no map template here.
constexpr int kChapterMaps = 10;
constexpr const char* kFlyingGold = "Prefabs/Campaigns/FlyGold";
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Color kPopup{0.08f, 0.1f, 0.18f, 0.95f};

// Binds a tap to a CampaignUI member function that takes no arguments. The screen is held by
// reference and checked at tap time, so a tap after it is gone does nothing. Returns the button so
// the caller can store it or reach its object.
template <class Action>
engine::Button* onTap(const ui_build::LabelledButton& made, CampaignUI* screen, Action action) {
    const engine::ObjRef<CampaignUI> self(screen);
    made.button->onClick().add([self, action] {
        if (CampaignUI* map = self.get()) (map->*action)();
    });
    return made.button;
}

ui_build::LabelledButton captioned(GameObject& parent, const char* name, const char* caption,
                                   const ui_build::Placement& place) {
    const ui_build::LabelledButton made = ui_build::button(parent.transform(), name, place);
    made.text->setText(caption);
    return made;
}

// Stacks stage text, avatar and stars around the centre. The avatar is 90 high, so its lower edge
// is at -45; the star row is 36 high and centred at -66, so it starts at -48, just below.
GameObject* buildMarker(const engine::Template&) {
    GameObject* root = ui_build::sizedRoot("NodeCurrentStage", {160, 150});
    auto* marker = root->addComponent<NodeCurrentStage>();
    marker->txtStage =
        ui_build::label(root->transform(), "txtStage", at(kCentre, {0, 60}, {160, 34}), 24);
    // Under the avatar, clear of it.
    GameObject* stars =
        ui_build::child(root->transform(), "boxStar", at(kCentre, {0, -66}, {150, 36}));
    marker->boxStar = stars;
    // Pointers to the three fields let one loop bind them. For i = 0, 1, 2 the names are star1 to
    // star3 and x is -48, 0 and 48; with a width of 40 that leaves gaps of 8.
    engine::ObjRef<engine::Button>* slots[] = {&marker->star1, &marker->star2, &marker->star3};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "star" + std::to_string(i + 1);
        *slots[i] = ui_build::button(stars->transform(), name.c_str(),
                                     at(kCentre, {-48.0f + 48.0f * i, 0}, {40, 36}))
                        .button;
    }
    // The avatar is optional: its template is not among those registered below, so its presence is
    // checked first. Without it the marker is still returned, with avatarPref left empty.
    GameObject* avatar =
        engine::Templates::has(kAvatar) ? engine::Instantiate(kAvatar, root->transform()) : nullptr;
    if (avatar) {
        ui_build::place(*avatar, root->transform(), at(kCentre, {0, 0}, {90, 90}));
        marker->avatarPref = avatar->getComponent<AvaPrf>();
    }
    return root;
}

GameObject* buildChapter(const engine::Template&) {
    GameObject* root = ui_build::sizedRoot("StageLine", {1280, 720});
    auto* line = root->addComponent<StageLine>();
    // Keeps the template itself and makes no marker here. The marker must already be registered
    // when a chapter map is built, or there is nothing to find.
    line->nodeCurrentStage = engine::Templates::find(kMarker);
    for (std::size_t k = 0; k < StageLine::kPoints; ++k) {
        // Two rows of six, left to right then back.
        const float column = static_cast<float>(k % 6);
        // The second row runs backwards so the path turns without a jump: k = 0 is at x = -500 and
        // k = 5 at 500, then k = 6 is at 500 again, directly below, and k = 11 ends at -500.
        const float x = k < 6 ? -500.0f + 200.0f * column : 500.0f - 200.0f * column;
        const float y = k < 6 ? 140.0f : -120.0f;
        const std::string name = "pos" + std::to_string(k);
        GameObject* point =
            ui_build::child(root->transform(), name.c_str(), at(kCentre, {x, y}, {80, 80}));
        ui_build::picture(point->transform(), "node", at(kCentre, {0, 0}, {64, 64}),
                          "Sprites/Campaign/node_0");
        // Stored in path order, so the index in posS is the position along the path.
        line->posS[k] = point->transform();
    }
    return root;
}

GameObject* buildFlyingGold(const engine::Template&) {
    GameObject* root = ui_build::sizedRoot("FlyGold", {44, 44});
    ui_build::picture(root->transform(), "Icon", {}, "Sprites/moneys/MON1001");
    return root;
}

/// The loot fly-out: gold coins from the chest to the gold counter.
Bezier* buildFlyOut(GameObject& root, GameObject& chest, const CampaignUI& screen) {
    auto* effect = ui_build::child(root.transform(), "BezierNode", {})->addComponent<Bezier>();
    GameObject* middle =
        ui_build::child(effect->transform(), "mid_0", at(kCentre, {-200, 120}, {10, 10}));
    // Both counts are 1 to match the single entry in prf below; the start, middle and end lists
    // also hold one object each.
    effect->prfTypeNum = 1;
    effect->checkPrfTypeNum = 1;
    effect->FlyRandom = false;
    effect->pointStart = {&chest};
    effect->pointMid = {middle};
    // The coins fly to the gold counter, so buildScreen must have bound txtGold before this runs.
    // If it is empty, the chest serves as the end point too.
    effect->pointEnd = {screen.txtGold.get() ? screen.txtGold->gameObject() : &chest};
    effect->prf = {engine::Templates::find(kFlyingGold)};
    return effect;
}

/// The chest (it asks for the idle loot), the idle-loot box and the fast-reward button in the
/// lower left, with their popups and the loot fly-out over the whole map.
void buildStaticNode(GameObject& root, CampaignUI& screen) {
    GameObject* corner =
        ui_build::child(root.transform(), "NodeStaticCampaign", at({0, 0}, {130, 110}, {220, 180}));
    auto* node = corner->addComponent<NodeStaticCampaign>();
    engine::Image* chestArt =
        ui_build::picture(corner->transform(), "afkBox", at(kCentre, {0, 20}, {120, 100}),
                          "Sprites/Campaign/afk_chest");
    GameObject* chest = chestArt->gameObject();
    node->afkBox = chest->addComponent<engine::Animator>();
    auto* chestButton = chest->addComponent<engine::Button>();
    // The button is added by hand to an existing picture, so it has to be told which graphic is
    // its own.
    chestButton->setTargetGraphic(chestArt);
    const engine::ObjRef<CampaignUI> self(&screen);
    // A tap only sends the request for the idle loot; it does not open the popup itself.
    chestButton->onClick().add([self] {
        if (CampaignUI* map = self.get()) map->sendrequestAFKInfo();
    });
    onTap(captioned(*corner, "BtnFastReward", "FAST", at(kCentre, {0, -60}, {140, 50})), &screen,
          &CampaignUI::FastRewardBtn);

    // Both popups hang from the screen's root, not from the corner, so they are laid out against
    // the full screen instead of its 220 by 180 area.
    GameObject* idleLoot =
        ui_build::titledPopup(root.transform(), "AFKPopUp", "LB_IdleLoot", kPopup);
    AFKBox::build(*idleLoot);
    GameObject* fastReward =
        ui_build::titledPopup(root.transform(), "FastRewardPopUp", "LB_FastReward", kPopup);
    FastRewardConfirm::build(*fastReward);
    // The screen and the corner node point at the same two popups, so a change made through one is
    // seen through the other.
    screen.AFKPopUp = node->AFKPopUp = idleLoot;
    screen.fastRewardPopUp = node->fastRewardPopUp = fastReward;
    // Made after the popups, as a later child of the root, so the coins are drawn above them.
    node->bezierNode = buildFlyOut(root, *chest, screen);
}

GameObject* buildScreen(const engine::Template&) {
    GameObject* root = ui_build::fullScreenRoot("Campaign");
    // Hidden before CampaignUI is added, so no enable hook can run while its fields are still
    // unbound. The screen is returned inactive.
    root->setActive(false);
    ui_build::panel(root->transform(), "Background", {}, {0.16f, 0.22f, 0.3f, 1.0f});
    auto* screen = root->addComponent<CampaignUI>();
    screen->nodeCanvas = ui_build::child(root->transform(), "nodeCanvas", {});
    const float top = -40.0f;
    // Runs parallel to `texts`: the same index names a label and selects the field it is bound to.
    // The labels sit at -560, -380 and -200 from the right edge; a step of 180 with a width of 170
    // leaves gaps of 10.
    const char* counters[] = {"txtGold", "txtCrystal", "txtHeroicDeeds"};
    engine::ObjRef<engine::Text>* texts[] = {&screen->txtGold, &screen->txtCrystal,
                                             &screen->txtHeroicDeeds};
    for (int i = 0; i < 3; ++i)
        *texts[i] = ui_build::label(root->transform(), counters[i],
                                    at({1, 1}, {-560.0f + 180.0f * i, top}, {170, 44}), 22);
    screen->backBtn = onTap(captioned(*root, "BtnBack", "<", at({0, 1}, {80, top}, {120, 60})),
                            screen, &CampaignUI::OnTouchBack)
                          ->gameObject();
    screen->btnBattle =
        onTap(captioned(*root, "BtnBattle", "BATTLE", at({1, 0}, {-140, 90}, {220, 110})), screen,
              &CampaignUI::OnTouchBattle);
    onTap(captioned(*root, "BtnPreStage", "<<", at({1, 0}, {-450, 90}, {120, 80})), screen,
          &CampaignUI::OnTouchPreStage);
    onTap(captioned(*root, "BtnNextStage", ">>", at({1, 0}, {-315, 90}, {120, 80})), screen,
          &CampaignUI::OnTouchNextStage);
    onTap(captioned(*root, "BtnRewards", "STARS", at({0, 0}, {340, 70}, {150, 70})), screen,
          &CampaignUI::OnTouchRewards);
    onTap(captioned(*root, "BtnQuest", "QUEST", at({0, 0}, {510, 70}, {150, 70})), screen,
          &CampaignUI::OnTouchQuest);
    GameObject* next = onTap(captioned(*root, "BtnNextChapter", "NEXT CHAPTER",
                                       at({1, 0.5f}, {-140, 0}, {240, 90})),
                             screen, &CampaignUI::OnTouchNextChapter)
                           ->gameObject();
    // Starts hidden, as does the confirmation popup below; nothing in this builder shows them.
    next->setActive(false);
    screen->btnNextChapter = next;
    GameObject* confirm =
        ui_build::panel(root->transform(), "popupConfirmNextChap", at(kCentre, {0, 0}, {560, 300}),
                        {0.1f, 0.1f, 0.14f, 0.95f})
            ->gameObject();
    confirm->setActive(false);
    screen->popupConfirmNextChap = confirm;
    // A child of the popup, so it appears and disappears with it and needs no switching of its
    // own.
    screen->btnConfirmNextChap =
        onTap(captioned(*confirm, "BtnConfirm", "OK", at(kCentre, {0, -80}, {200, 70})), screen,
              &CampaignUI::OnTouchConfirmNextChap)
            ->gameObject();
    // Has to follow the counters, because the loot fly-out takes txtGold as its target.
    buildStaticNode(*root, *screen);
    // The star shop last, over the corner and the buttons.
    if (GameObject* store = engine::Instantiate(BoxStarReward::kTemplate, root->transform())) {
        // Stays hidden until it is wanted, since activating it runs BoxStarReward::OnEnable and so
        // requests the offers.
        store->setActive(false);
        screen->boxRewradStore = store;
        // The detail box lives inside the shop; this gives the screen a direct link to it.
        // boxItemDetail stays empty if the shop was made without one.
        if (auto* shop = store->getComponent<BoxStarReward>())
            if (BoxItemRewardDetail* detail = shop->detailBox.get())
                screen->boxItemDetail = detail->gameObject();
    }
    return root;
}

}  // namespace

// The star shop is not registered here: BoxStarReward::registerTemplates has to run as well before
// the screen is built, otherwise the screen comes up without a shop.
void CampaignUI::registerTemplates() {
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + kTemplate, &buildScreen);
    engine::Templates::add(kMarker, &buildMarker);
    engine::Templates::add(kFlyingGold, &buildFlyingGold);
    // Chapters count from 1, so the names end in 1 to 10. They share one builder that is not told
    // the chapter, so each map starts with the same layout.
    for (int chapter = 1; chapter <= kChapterMaps; ++chapter)
        engine::Templates::add(kChapterTemplate + std::to_string(chapter), &buildChapter);
}
