// The setup screen's dressing by mode, its start button and the launch of each mode's fight
// request, and its smaller buttons.

#include <exception>

#include "battle/BattleSetupUI.h"
#include "battle/UIPlayManager.h"
#include "connection/AnalyticsManager.h"
#include "connection/SmartFoxConnection.h"
#include "modes/CampaignSendUtil.h"
#include "modes/TowerOfTimeSendUtil.h"
#include "modes/arena/ArenaSendUtil.h"
#include "modes/dark_gate/DarkGateSendUtil.h"
#include "modes/hunt/MonsterHuntSendUtil.h"
#include "modes/missions/MissionSendUtil.h"
#include "modes/missions/Script_Mission.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

namespace {

constexpr const char* kBackgrounds = "Sprites/Campaign/BG_Play";

/// An analytics failure never stops a launch.
template <class Log>
void logSafely(const char* what, Log log) {
    // Swallows exceptions derived from std::exception after logging them; anything else thrown
    // still reaches the caller.
    try {
        log();
    } catch (const std::exception& error) {
        engine::log::error("battle setup: analytics ", what, " failed: ", error.what());
    }
}

// Two heroes with hashes a and b in positions 0 and 3 give "{a, 0} {b, 3} ", trailing space
// included. An empty team gives an empty text.
std::string logTeam(const TeamArray& team) {
    std::string text;
    for (const TeamSlot& slot : team)
        text += "{" + slot.hashH + ", " + std::to_string(slot.position) + "} ";
    return text;
}

// A connection object that does not exist counts the same as one that is not logged in.
bool requestsGoOut() {
    const SmartFoxConnection* connection = SmartFoxConnection::Instance;
    return connection && connection->isLoggedIn;
}

}  // namespace

// Mode dressing starts by showing the mercenary button, because the dark gate and arena cases hide
// it and a later mode on the same screen needs it back. This and the setup sound happen even
// without a GameManager.
void BattleSetupUI::SetUI() {
    ui_build::setShown(btnMercenaries, true);
    if (MusicManager* music = MusicManager::Instance()) music->PlaySoundOnBatlteSetup();
    const GameManager* manager = GameManager::instance;
    if (!manager) return;
    // Cleared first so that modes without a stage line, or a tower whose floor is unknown, do not
    // keep the text of the previous fight.
    ui_build::setText(txtStage, "");
    switch (manager->typeBattle) {
        case CAMPAIGN: {
            // The find calls return a pointer that may be null and may point to an empty entry, so
            // both levels are tested before use. If the area or station is unknown, the background
            // stays as it was.
            const auto* area = manager->AreaDict.find(manager->current_area);
            const auto* station =
                area && *area ? (*area)->listStation.find(manager->current_station) : nullptr;
            if (station && *station)
                ui_build::trySpriteWithId(imgBackgroup, kBackgrounds, (*station)->imgBG);
            // A rebattle_station of -1 means no station is being replayed. Indexes count from 0
            // and the label from 1: area 0 with current_station 4 and rebattle_station 1 shows
            // "Stage 1-2".
            const std::int32_t shown = manager->rebattle_station != -1 ? manager->rebattle_station
                                                                       : manager->current_station;
            ui_build::setText(txtStage, "Stage " + std::to_string(manager->current_area + 1) + "-" +
                                            std::to_string(shown + 1));
            break;
        }
        case TOWER: {
            ui_build::trySpriteWithId(imgBackgroup, kBackgrounds, "BBG012");
            // The hook itself can be unset, and calling an empty std::function throws, so it is
            // tested before the call. Its result can be empty as well, which leaves the label
            // blank.
            const std::optional<std::int16_t> floor = towerFloor ? towerFloor() : std::nullopt;
            if (floor) ui_build::setText(txtStage, "Floor " + std::to_string(*floor));
            break;
        }
        case MONTER_HUNT:
            ui_build::trySpriteWithId(imgBackgroup, kBackgrounds, "BBG013");
            break;
        case DARK_GATE:
            ui_build::trySpriteWithId(imgBackgroup, kBackgrounds,
                                      manager->isChristmas ? "BBG016" : "BBG015");
            ui_build::setShown(btnChestReward, false);
            ui_build::setShown(btnMercenaries, false);
            break;
        case ARENA:
            ui_build::trySpriteWithId(imgBackgroup, kBackgrounds, "BBG014");
            ui_build::setShown(btnChestReward, false);
            ui_build::setShown(btnMercenaries, false);
            break;
        // Outpost missions and offline PvP end up here: they keep the current background and the
        // blank stage label.
        default:
            break;
    }
}

// Ends in one of three ways: an empty team gets an error note, a short team may first get a
// question, and the rest goes straight to ExecuteBattle.
void BattleSetupUI::RequestUpdateTeam() {
    const TeamArray team = BuildTeamArray();
    engine::log::info("battle setup team: ", logTeam(team));
    GameManager* manager = GameManager::instance;
    if (team.empty()) {
        if (manager) manager->showNoti(GameManager::Translate("ERR_C1607"), true);
        return;
    }
    // The question about a team that is not full is asked only from area 1 on and below five
    // heroes. In area 0 a single hero starts at once; in area 2 four heroes bring up the question
    // and five do not. The area is tested in every mode, not just in the campaign.
    if (!manager || manager->current_area <= 0 || team.size() > 4) {
        ExecuteBattle(team);
        return;
    }
    // The dialog's callback can run after this screen is destroyed, so it holds a checked
    // reference instead of `this`. The team is captured by value, so Yes sends the formation as it
    // stood when start was tapped. No does nothing and leaves the screen usable.
    const engine::ObjRef<BattleSetupUI> self(this);
    manager->showNotiConfirm(
        GameManager::Translate("LB_note_full_team"), nullptr,
        [self, team] {
            if (BattleSetupUI* screen = self.get()) screen->ExecuteBattle(team);
        },
        GameManager::Translate("Yes"), GameManager::Translate("No"), [] {});
}

// The order matters: tutorial progress is recorded, the start button is locked, the mode's request
// is sent, and the versus intro opens last, once the connection is known to be logged in.
void BattleSetupUI::ExecuteBattle(const TeamArray& team) {
    GameManager* manager = GameManager::instance;
    if (TutorialManage* tutorial = TutorialManage::instance; tutorial && manager) {
        // A station counts whether it is the current one or the one being replayed, so two
        // stations can match at the same time.
        const auto involves = [&](std::int32_t station) {
            return manager->current_station == station || manager->rebattle_station == station;
        };
        if (manager->current_area == 0) {
            // Station 0 wins over the others, and a match on station 1 blocks the step of station
            // 2. With current_station 2 and rebattle_station 1 nothing is recorded; with
            // current_station 2 and rebattle_station -1 BATTLE_SETUP_13 is.
            if (involves(0)) {
                if (!tutorial->CheckEndTut(C_Enum::TUTORIAL::BATTLE_SETUP_11))
                    tutorial->UpdateListTutSuccess(
                        static_cast<std::int32_t>(C_Enum::TUTORIAL::BATTLE_SETUP_11));
            } else if (!involves(1) && involves(2)) {
                if (!tutorial->CheckEndTut(C_Enum::TUTORIAL::BATTLE_SETUP_13))
                    tutorial->UpdateListTutSuccess(
                        static_cast<std::int32_t>(C_Enum::TUTORIAL::BATTLE_SETUP_13));
            }
        }
        // Runs for every launch, whatever the area, so no tutorial hand or input block stays over
        // the fight.
        tutorial->Hand_Hide();
        tutorial->SetPnlBlock(false);
    }
    // Locked before the request goes out, so a second tap cannot send a second one. AllowStart,
    // the hunt case and the dropped-request path below unlock it.
    if (engine::Button* start = btnStartBattle.get()) start->setInteractable(false);
    if (manager) {
        const std::vector<std::string>& skills = manager->m_listSkillSage;
        AnalyticsManager* analytics = AnalyticsManager::Instance;
        switch (manager->typeBattle) {
            case CAMPAIGN: {
                // The replayed station takes precedence: with current_station 7 and
                // rebattle_station 3 the request asks for station 3.
                const std::int32_t station = manager->rebattle_station != -1
                                                 ? manager->rebattle_station
                                                 : manager->current_station;
                logSafely("CAMPAIGN", [&] {
                    if (analytics)
                        analytics->LogEventsValue(
                            "CAMPAIGN", "Campaign-" + std::to_string(manager->current_area),
                            manager->current_station);
                });
                CampaignSendUtil::RequetsPlayInCampaign(manager->current_area, station, team,
                                                        skills, false);
                break;
            }
            case TOWER: {
                // The floor serves the log and analytics alone and is not part of the request.
                // When it is unknown, 0 is logged, the event is skipped and the request still goes
                // out.
                const std::optional<std::int16_t> floor = towerFloor ? towerFloor() : std::nullopt;
                engine::log::info("Floor: ", floor ? *floor : 0);
                logSafely("TOWER", [&] {
                    if (analytics && floor) analytics->LogEventsValue("TOWER", "Floor", *floor);
                });
                TowerOfTimeSendUtil::SendRequestDoTower(team, skills);
                break;
            }
            case MONTER_HUNT:
                if (analytics) analytics->LogEvents("MONTER_HUNT");
                MonsterHuntSendUtil::RequestStartHunt(team, skills);
                // Unlike the other modes, the hunt unlocks the button right after sending instead
                // of leaving that to AllowStart.
                if (engine::Button* start = btnStartBattle.get()) start->setInteractable(true);
                break;
            case MISSION_OUTPOST: {
                const Script_Mission* mission = Script_Mission::Instance;
                // If the mission screen does not exist, the request carries an empty hash.
                MissionSendUtil::RequestDoMission(mission ? mission->cacheHash : std::string(),
                                                  team, skills);
                break;
            }
            case PVP_OFFLINE:
                if (analytics) analytics->LogEvents("PVP_OFFLINE");
                BattleSetupSendUtil::BattlePVPOffline(team, skills, manager->m_uidFriendOffline);
                break;
            case DARK_GATE:
                logSafely("DARK_GATE", [&] {
                    // The turns are read before the challenge is sent, so a count of 1 still
                    // includes the fight being launched. The test order keeps an unset hook from
                    // being called.
                    if (analytics && darkGateTurnsLeft && darkGateTurnsLeft() <= 1)
                        analytics->LogEvents("End Turn DARK_GATE");
                });
                DarkGateSendUtil::Challenge(manager->id_DG, team, skills);
                break;
            case ARENA:
                ArenaSendUtil::FightingArena(team, skills, manager->m_uidAttackArena);
                // The server refuses a fight without free attempts; the count stays at 0.
                if (manager->nbFreeArena > 0) --manager->nbFreeArena;
                break;
            default:
                break;
        }
    }
    // A request the connection dropped gets no answer: no versus intro waits for it, and the
    // player may start again.
    if (!requestsGoOut()) {
        engine::log::warn("battle setup: not logged in, the fight request was dropped");
        if (engine::Button* start = btnStartBattle.get()) start->setInteractable(true);
        return;
    }
    // Reached only while logged in, so the intro has a request behind it.
    if (UIPlayManager* versus = UIPlayManager::instance) versus->StartVS();
}

void BattleSetupUI::AllowStart() {
    if (engine::Button* start = btnStartBattle.get()) start->setInteractable(true);
}

void BattleSetupUI::OnBack() {
    if (UiManager* screens = UiManager::instance) screens->showBattleSetUp(false);
}

void BattleSetupUI::ShowBoxTeamBonus() {
    ui_build::setShown(CanvasEffectBonus, true);
}

// The tutorial's hand and input block are removed before the chart opens, so the player can use
// and close it; closeBoxEA picks the tutorial up again.
void BattleSetupUI::ShowBoxEA() {
    DestroyHandTut();
    if (TutorialManage* tutorial = TutorialManage::instance) tutorial->SetPnlBlock(false);
    ui_build::setShown(CanvasEA, true);
}

void BattleSetupUI::closeBoxEA() {
    ui_build::setShown(CanvasEA, false);
    // While tutorial 2 is running, closing the chart is what moves its dialogue on.
    if (const TutorialManage* tutorial = TutorialManage::instance;
        tutorial && tutorial->curTUT == 2)
        SetTUTBattle();
}

void BattleSetupUI::toggleBoxMapBonus() {
    // activeSelf is the box's own flag, so the toggle does not depend on whether its parents are
    // visible.
    if (engine::GameObject* box = boxMapbonus.get()) box->setActive(!box->activeSelf());
}

void BattleSetupUI::ShowDialogActiveSageSkills() {
    DestroyHandTut();
    ui_build::setShown(DialogActiveSageSkill, true);
}

void BattleSetupUI::ShowRewardWhenVitory() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    // Outside the campaign the rewards come from the list held by the manager, and an empty list
    // opens nothing. The campaign builds its preview from the station data instead.
    if (manager->typeBattle != CAMPAIGN) {
        if (!manager->listRewardWhenWin.empty())
            manager->showRewardPrf(manager->listRewardWhenWin, nullptr, {}, false);
        return;
    }
    const auto* area = manager->AreaDict.find(manager->current_area);
    const auto* station =
        area && *area ? (*area)->listStation.find(manager->current_station) : nullptr;
    if (!station || !*station) return;
    std::vector<M_Condition> conditions;
    for (const std::string& id : (*station)->lstConditions) {
        // A condition id missing from the dictionary is kept with an empty description, so the
        // preview has as many entries as the station. Each is passed with status true, as if
        // already met.
        const auto* known = manager->dictCondition.find(id);
        conditions.push_back(
            {.id = id, .desc = known && *known ? (*known)->desc : std::string(), .status = true});
    }
    manager->ShowRewardWhenVictory(**station, conditions);
}

// The flag is a visibility: true shows the three buttons and false hides them, whatever the
// method's name suggests.
void BattleSetupUI::DisableButton(bool show) {
    ui_build::setShown(btnAllies, show);
    ui_build::setShown(btnMercenaries, show);
    ui_build::setShown(btnStartBattle, show);
}
