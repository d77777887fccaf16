/*
 * Fills one mission row from its data and passes button clicks to the row's actions. updateUI
 * keeps a copy of the mission and writes every part from that copy, so it can be called again on
 * the same row.
 */
#include "modes/missions/C_MissionItem.h"

#include <string>

#include "data/C_Util.h"
#include "data/Extensions.h"
#include "modes/common/RewardTile.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

void C_MissionItem::updateUI(const M_Mission& shown) {
    mission = shown;
    ui_build::setText(textNameMission, mission.name);
    // The old tiles go first; otherwise a row that is filled twice would show both reward lists.
    if (engine::Transform* cells = containerItemReward.get())
        Extensions::removeAllChildren(cells->gameObject());
    for (const M_ItemRes& reward : mission.listReward)
        reward_tile::make(ItemReward, containerItemReward.get(), reward);
    // The star rank is a server byte: at most the marks the row has light up.
    for (std::size_t i = 0; i < StarShow.size(); ++i)
        ui_build::setShown(StarShow[i], i < mission.star);
    ui_build::setText(textTarget, GameManager::Translate("Target") + ": " +
                                      C_Util::formatMoneyByText(mission.pointTarget) + "\n" +
                                      GameManager::Translate("TIME") + ": " +
                                      std::to_string(mission.timeTarget) + "s");
    ui_build::setText(textAttempts,
                      GameManager::Translate("attempt") + ": " + std::to_string(mission.attempt));
}

// The action is tested because calling an empty std::function throws; a button without an action
// does nothing. The other two clicks follow the same rule.
void C_MissionItem::onViewClick() {
    if (viewAction) viewAction();
}

void C_MissionItem::onContinueClick() {
    if (continueAction) continueAction();
}

void C_MissionItem::oonAcceptClick() {
    if (acceptAction) acceptAction();
}
