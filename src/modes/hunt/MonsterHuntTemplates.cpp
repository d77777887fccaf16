// The hunt's widget tree: the screen "Scenes/MonsterHunt" with its five monster positions,
// the reward strip, the begin button and the energy popup.
#include <string>

#include "modes/hunt/MonsterHunt.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "shell/TermText.h"
#include "shell/UiBind.h"
#include "shell/UiBuild.h"

namespace {

using namespace ui_build;

constexpr float kMonsterScale = 0.6f;

}  // namespace

engine::GameObject* MonsterHunt::build() {
    engine::GameObject* root = fullScreenRoot("MonsterHunt");
    root->setActive(false);
    panel(root->transform(), "Background", {}, {0.16f, 0.2f, 0.12f, 1.0f});
    auto* screen = root->addComponent<MonsterHunt>();
    screen->prizePrf = QuickFunction::getAssetPref("Prefabs/rewardPrf");
    engine::Transform* top = root->transform();
    bindTap(termButton(top, "BtnBack", at({0, 1}, {80, -40}, {120, 60}), "LB_Back"), screen,
            &MonsterHunt::onBackBtn);
    TermText::show(label(top, "Title", at({0.5f, 1}, {0, -40}, {500, 60}), 34), "LB_MonsterHunt");
    for (std::size_t i = 0; i < kPositions; ++i) {
        const std::string name = "Creep" + std::to_string(i);
        engine::GameObject* place =
            child(top, name.c_str(), centred({180, 220}, {-440.0f + 220.0f * i, 90}));
        place->addComponent<engine::Image>()->setColor({0, 0, 0, 0.2f});
        // Hunt monsters stand at boss size: scaled down, a monster and its bar panel fit
        // their place and stay clear of the title and the back button.
        engine::GameObject* stand = child(place->transform(), "Stand", centred({180, 220}));
        stand->transform()->setLocalScale({kMonsterScale, kMonsterScale, 1.0f});
        screen->CreepArray[i] = stand->transform();
    }
    engine::GameObject* prizes = child(top, "Rewards", centred({800, 130}, {0, -130}));
    prizes->addComponent<engine::HorizontalLayoutGroup>()->setSpacing(10.0f);
    screen->content = prizes->transform();
    bindTap(termButton(top, "BtnBegin", at({0.5f, 0}, {0, 70}, {260, 70}), "LB_Attack"), screen,
            &MonsterHunt::BeginHunt);

    engine::GameObject* popup = child(top, "EnergyPopup");
    panel(popup->transform(), "Dimmer", {}, {0, 0, 0, 0.6f});
    engine::Transform* body =
        panel(popup->transform(), "Body", centred({560, 280}), {0.12f, 0.11f, 0.18f, 0.96f})
            ->transform();
    TermText::show(label(body, "Text", centred({500, 80}, {0, 50}), 28), "LB_NotEnoughEnergy");
    const engine::ObjRef<engine::GameObject> popupRef = popup;
    termButton(body, "BtnClose", centred({180, 60}, {0, -80}), "Close")->onClick().add([popupRef] {
        setShown(popupRef, false);
    });
    popup->setActive(false);
    screen->energyPopup = popup;
    return root;
}

void MonsterHunt::registerTemplates() {
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + kTemplate,
                           [](const engine::Template&) { return build(); });
}
