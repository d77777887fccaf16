#include "modes/CampaignUI.h"

#include <memory>

#include "battle/BattleSetupSendUtil.h"
#include "modes/M_Area.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

CampaignUI* CampaignUI::instance = nullptr;

namespace {

constexpr std::int32_t kCampaign = 0;

/// The station's enemy team and terrain become the fight's context, when the tables hold it.
void prepareStation(GameManager& manager) {
    manager.listEnemies.clear();
    manager.map_bonus.clear();
    const auto* area = manager.AreaDict.find(manager.current_area);
    const auto* station =
        area && *area ? (*area)->listStation.find(manager.current_station) : nullptr;
    if (!station || !*station) {
        engine::log::warn("campaign: station ", manager.current_area, "-", manager.current_station,
                          " is not in the tables");
        return;
    }
    for (const M_Character& enemy : (*station)->enemyTeam)
        manager.listEnemies.push_back(std::make_shared<M_Character>(enemy));
    manager.map_bonus = (*station)->terrain;
}

}  // namespace

void CampaignUI::Awake() {
    if (!instance) instance = this;
}

void CampaignUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CampaignUI::OnTouchBattle() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    manager->typeBattle = kCampaign;
    // Until the server has told the position, a new player stands at the first station.
    if (manager->current_area < 0) manager->current_area = 0;
    if (manager->current_station < 0) manager->current_station = 0;
    prepareStation(*manager);
    manager->showLoading(TypeLoading::LoadingIcon);
    BattleSetupSendUtil::RequestLoadBattleSetupScene(std::to_string(kCampaign));
}

void CampaignUI::OnTouchBack() {
    if (UiManager* screens = UiManager::instance) screens->showCampaign(false);
}

void CampaignUI::registerTemplates() {
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + kTemplate, [](const engine::Template&) {
        engine::GameObject* root = ui_build::fullScreenRoot("Campaign");
        root->setActive(false);
        ui_build::panel(root->transform(), "Background", {}, {0.16f, 0.22f, 0.3f, 1.0f});
        auto* screen = root->addComponent<CampaignUI>();
        const engine::ObjRef<CampaignUI> self(screen);
        const ui_build::LabelledButton back = ui_build::button(
            root->transform(), "BtnBack", ui_build::at({0, 1}, {80, -40}, {120, 60}));
        back.text->setText("<");
        back.button->onClick().add([self] {
            if (CampaignUI* campaign = self.get()) campaign->OnTouchBack();
        });
        const ui_build::LabelledButton battle = ui_build::button(
            root->transform(), "BtnBattle", ui_build::at({1, 0}, {-140, 90}, {220, 110}));
        battle.text->setText("BATTLE");
        battle.button->onClick().add([self] {
            if (CampaignUI* campaign = self.get()) campaign->OnTouchBattle();
        });
        return root;
    });
}
