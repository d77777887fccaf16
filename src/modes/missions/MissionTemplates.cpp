// The mission board's widget trees: the board "Prefabs/MissionBoard" (its panel `Main` with
// the rows, the fight and close buttons, and the energy popup) and the row.
#include <string>

#include "modes/missions/C_MissionItem.h"
#include "modes/missions/Script_Mission.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "shell/TermText.h"
#include "shell/UiBind.h"
#include "shell/UiBuild.h"

namespace {

using namespace ui_build;

}  // namespace

// Builds one row from the root down. The root carries the C_MissionItem component and the widgets
// hang under Content, so Script_Mission::updateUI can show them all through that one object.
engine::GameObject* C_MissionItem::build() {
    engine::GameObject* root = sizedRoot("C_MissionItem", {1000, 170});
    root->addComponent<engine::Image>()->setColor({0.2f, 0.22f, 0.3f, 1.0f});
    auto* row = root->addComponent<C_MissionItem>();
    engine::Transform* top = root->transform();
    engine::GameObject* content = child(top, "Content");
    row->Content = content;
    engine::Transform* body = content->transform();
    row->ItemReward = QuickFunction::getAssetPref("Prefabs/rewardPrf");
    row->textNameMission = label(body, "textNameMission", at({0, 1}, {170, -30}, {320, 44}), 26);
    // The marks stand 34 apart and are 28 wide, which leaves a gap of 6: an index of 0, 1 or 2
    // gives x = 40, 74 or 108. StarShow keeps them in this order, so its index is the place from
    // the left.
    for (int i = 0; i < kStarMarks; ++i) {
        const std::string name = "Star" + std::to_string(i);
        row->StarShow.push_back(panel(body, name.c_str(),
                                      at({0, 1}, {40.0f + 34.0f * i, -70}, {28, 28}),
                                      {1.0f, 0.85f, 0.2f, 1.0f})
                                    ->gameObject());
    }
    row->textTarget = label(body, "textTarget", at({0, 0}, {170, 45}, {320, 70}), 20);
    row->textAttempts = label(body, "textAttempts", at({0.5f, 1}, {0, -30}, {240, 40}), 22);
    engine::GameObject* rewards =
        child(body, "containerItemReward", at({0.5f, 0}, {40, 60}, {360, 110}));
    rewards->addComponent<engine::HorizontalLayoutGroup>()->setSpacing(8.0f);
    row->containerItemReward = rewards->transform();
    row->viewButton = bindTap(imageButton(body, "viewButton", at({1, 1}, {-90, -30}, {1, 1})), row,
                              &C_MissionItem::onViewClick);
    row->continueButton =
        bindTap(imageButton(body, "continueButton", at({1, 1}, {-90, -30}, {1, 1})), row,
                &C_MissionItem::onContinueClick);
    // Both buttons are bound but start inactive at a size of 1 by 1, so a fresh row offers just
    // the accept button.
    row->viewButton.get()->gameObject()->setActive(false);
    row->continueButton.get()->gameObject()->setActive(false);
    row->acceptButton =
        bindTap(termButton(body, "acceptButton", at({1, 0.5f}, {-110, 0}, {180, 64}), "LB_Accept"),
                row, &C_MissionItem::oonAcceptClick);
    return root;
}

// Keeps the component on the root, with Main and EnergyPopup as siblings under it. Main can then
// be hidden without switching off the object that runs the ticker, and the popup is shown and
// hidden apart from it.
engine::GameObject* Script_Mission::build() {
    engine::GameObject* root = fullScreenRoot("MissionBoard");
    auto* board = root->addComponent<Script_Mission>();
    board->MissionItem = QuickFunction::getAssetPref(C_MissionItem::kTemplate);
    engine::GameObject* main = child(root->transform(), "Main");
    panel(main->transform(), "Background", {}, {0.14f, 0.12f, 0.2f, 1.0f});
    engine::Transform* top = main->transform();
    bindTap(termButton(top, "BtnClose", at({0, 1}, {80, -40}, {120, 60}), "LB_Back"), board,
            &Script_Mission::onBtnCloseClick);
    TermText::show(label(top, "Title", at({0.5f, 1}, {0, -40}, {500, 60}), 34), "LB_Mission");
    bindTap(termButton(top, "BtnFight", at({1, 1}, {-110, -40}, {180, 60}), "LB_Attack"), board,
            &Script_Mission::btnClickBattletMission);
    engine::ScrollRect* list =
        scrollList(top, "ScrollMission", {{0.5f, 0}, {0.5f, 1}, {0, -40}, {1000, -100}});
    board->scrollMission = list;
    // Rows go into the scroll list's content, which Script_Mission::updateUI empties and fills
    // again for a new offer.
    board->containerListMission = contentOf(*list)->transform();

    engine::GameObject* popup = child(root->transform(), "EnergyPopup");
    panel(popup->transform(), "Dimmer", {}, {0, 0, 0, 0.6f});
    engine::Transform* body =
        panel(popup->transform(), "Body", centred({560, 280}), {0.12f, 0.11f, 0.18f, 0.96f})
            ->transform();
    TermText::show(label(body, "Text", centred({500, 80}, {0, 50}), 28), "LB_NotEnoughEnergy");
    // The close handler is used after this method has returned, so it captures an ObjRef by value
    // instead of a reference to a local.
    const engine::ObjRef<engine::GameObject> popupRef = popup;
    termButton(body, "BtnClose", centred({180, 60}, {0, -80}), "Close")->onClick().add([popupRef] {
        setShown(popupRef, false);
    });
    // Stays hidden until acceptMission finds less than kEnergyCost energy.
    popup->setActive(false);
    board->EnergyPopup = popup;
    // OnOpenMissionClick shows it, so making the board through ensure() does not yet put it on
    // screen.
    main->setActive(false);
    board->Main = main;
    return root;
}

// Registers builders, not finished trees. Script_Mission::build looks the row up under
// C_MissionItem::kTemplate, so that key has to be registered by the time the board is built.
void Script_Mission::registerTemplates() {
    engine::Templates::add(C_MissionItem::kTemplate,
                           [](const engine::Template&) { return C_MissionItem::build(); });
    engine::Templates::add(kTemplate, [](const engine::Template&) { return build(); });
}
