#pragma once
// The adventure hub: the entry to every mode. Until the first campaign chapter is done (under
// the tutorial) every mode but the campaign shows the lock dialog; with asset packs missing
// they show the download notice. `instance` is set at creation and never cleared while the
// process runs (it is cleared only when the object goes). Main thread only.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class AdventureUI : public engine::Behaviour {
public:
    static AdventureUI* instance;

    engine::ObjRef<engine::Button> btnCampaign;
    std::array<engine::ObjRef<engine::Button>, 7> arrButtons;
    bool isEndTut = true;  // the modes other than the campaign are open
    engine::ObjRef<engine::GameObject> popupConfirm;

    /// The hub rule: chapter 1 reached, no tutorial manager, or the first chapter's tutorial
    /// done.
    static bool CheckTut();
    /// The tutorial hand on the campaign button for a returning player still in the tutorial.
    void ShowTutCampaign();

    void OnTouchCampaign();
    void onTouchMonsterHunt();
    void OnTouchTower();
    void OnTouchBlessing();  // the milestone monument
    void OnTouchArena();
    void OnTouchDarkGate();  // the expedition screen
    void OnTouchMission();   // the mission puzzle
    void onTouchMisstion();  // the mission fight's setup

    /// The lock dialog "LB_Tut_noti"; its confirm leads to the campaign.
    void ShowDialogConfirm();
    void ExecuteConfirm();
    void LockAllFunc(bool unlocked);
    void LoadRewardAdsInAdventure();
    void playMusic(bool) {}

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The lock, then the asset-pack gate; true when the mode may open.
    bool passesGates();

    bool shownOnce_ = false;
};
