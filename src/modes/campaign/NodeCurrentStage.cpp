/*
 * Fills the marker that shows where the player stands on a chapter map; it only records the
 * station number, while StageLine does the moving.
 */
#include "modes/campaign/NodeCurrentStage.h"

#include "connection/AvaPrf.h"
#include "modes/M_Station.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

void NodeCurrentStage::SetDataNode(const M_Station& station) {
    ui_build::setText(txtStage, station.name);
    const bool won = station.star > 0;
    ui_build::setShown(boxStar, won);
    if (won) {
        const engine::ObjRef<engine::Button>* stars[] = {&star1, &star2, &star3};
        // With 2 stars, indexes 0 and 1 pass the test, so star1 and star2 become interactable and
        // star3 does not.
        for (int i = 0; i < 3; ++i) {
            if (engine::Button* star = stars[i]->get()) star->setInteractable(i < station.star);
        }
    }
    const GameManager* manager = GameManager::instance;
    AvaPrf* avatar = avatarPref.get();
    if (!manager || !avatar) return;
    avatar->setData(manager->m_User.avaId);
    avatar->SetLevel(manager->m_User.level);
    avatar->SetFrameAva(manager->m_User.frameId);
}

void NodeCurrentStage::SetPosition(std::int32_t position) {
    curentPos = position;
}
