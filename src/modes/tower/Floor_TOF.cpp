/*
 * Shows the floor record held in `m_Floor` as texts and one visible state panel. The creator has
 * to set the number and state first and then call updateUI, which ends in changeFloorState. Enemy
 * badges are added separately through addHero, and the click methods pass a tap to whatever
 * callback the creator bound.
 */
#include "modes/tower/Floor_TOF.h"

#include <string>

#include "heroes/HeroCirclePref.h"
#include "modes/tower/TowerOfTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

using State = M_Floor::FloorState;

/// The panel shown for each state: 0 Challenge, 1 Completed, 2 Locked.
std::size_t panelOf(State state) {
    // Panel order differs from the enum's values: Completed is 0 but uses panel 1, and Challenge
    // is 1 but uses panel 0. A plain cast would swap the two.
    switch (state) {
        case State::Challenge:
            return 0;
        case State::Completed:
            return 1;
        case State::Locked:
            return 2;
    }
    // A value outside the enum is shown as locked.
    return 2;
}

}  // namespace

void Floor_TOF::updateUI() {
    const std::string number = std::to_string(m_Floor.id);
    ui_build::setText(txtFloorLvl, TowerOfTime::floorText(number));
    // The space goes in with the number, so it separates the number from the state word that
    // follows.
    ui_build::setText(txtFloorLocked,
                      TowerOfTime::floorText(number + " ") + GameManager::Translate("Locked"));
    ui_build::setText(txtFloorComplete,
                      TowerOfTime::floorText(number + " ") + GameManager::Translate("Completed"));
    changeFloorState();
}

void Floor_TOF::changeFloorState() {
    for (const auto& panel : panelState) ui_build::setShown(panel, false);
    const std::size_t shown = panelOf(m_Floor.floorState);
    if (shown < panelState.size()) ui_build::setShown(panelState[shown], true);
    // This overwrites the button on each update, so a caller that wants another setting has to
    // apply it after updateUI.
    ui_build::setShown(LeaderBoard, m_Floor.floorState == State::Challenge);
}

void Floor_TOF::addHero(const M_Character& enemy, std::size_t slot, bool isShadow) {
    // A slot past the end and a slot whose object is gone both end up as null and are handled
    // alike.
    engine::Transform* holder = slot < slotHero.size() ? slotHero[slot].get() : nullptr;
    if (!holder) {
        engine::log::error("tower floor ", m_Floor.id, ": no enemy slot ", slot);
        return;
    }
    engine::GameObject* badge = HeroCircle ? engine::Instantiate(HeroCircle, holder) : nullptr;
    if (auto* circle = badge ? badge->getComponent<HeroCirclePref>() : nullptr)
        circle->UpdateUI(enemy, isShadow);
}

void Floor_TOF::OnRewardClick() {
    if (eventReward) eventReward();
}

void Floor_TOF::OnChallengeClick() {
    // The callback may be unbound: rows of a fully climbed tower get no challenge event, and the
    // tap then does nothing.
    if (eventChallenge) eventChallenge();
}

void Floor_TOF::OnLeaderClick() {
    if (eventLeader) eventLeader();
}
