// The manager's own step actions outside the naming sequence: the scripted moments of the
// tutorial battles, the pixie at the battle screens' moments and the home header tour.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "battle/FightingUI.h"
#include "battle/I_Control.h"
#include "battle/PlayGame.h"
#include "board/BoardPuzzleController.h"
#include "data/C_Util.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "shell/TutorialManage.h"
#include "shell/playerGUIPrf.h"

namespace {

enum class Moment { Release, ReleaseAndPlay, PlayActions, PointFirstLiving, PointAtHero };

/// One scripted moment of a tutorial battle: the fight (3, 6 or 9), its step and the action.
struct BattleMoment {
    std::int32_t fight;
    std::int32_t step;
    Moment action;
    std::vector<std::string> fighters;  // the fighters pointed at, first living one wins
};

const std::vector<BattleMoment>& battleMoments() {
    static const std::vector<BattleMoment> moments = {
        {3, 3, Moment::ReleaseAndPlay, {}},
        {3, 2, Moment::PlayActions, {}},
        {6, 8, Moment::Release, {}},
        {6, 5, Moment::PointFirstLiving, {"5", "6", "7"}},
        {6, 2, Moment::PointAtHero, {"0"}},
        {9, 6, Moment::Release, {}},
        {9, 3, Moment::PointFirstLiving, {"5", "6"}},
        {9, 2, Moment::PlayActions, {}},
    };
    return moments;
}

}  // namespace

bool TutorialManage::battleMoment() {
    FightingUI* screen = FightingUI::instance;
    const PlayGame* playback = PlayGame::instance;
    if (!screen || !playback || !playback->gameObject()->activeInHierarchy()) return false;
    const std::int32_t fight = screen->tutorialFight();
    if (fight == 0) return false;
    for (const BattleMoment& moment : battleMoments()) {
        if (moment.fight != fight || moment.step != currentIndex) continue;
        switch (moment.action) {
            case Moment::Release:
                releaseBattleInput();
                break;
            case Moment::ReleaseAndPlay:
                releaseBattleInput();
                screen->TurnPlayPuzzle = true;
                break;
            case Moment::PlayActions:
                screen->iChangePlayRPG();
                setShown(boxPixie, false);
                break;
            case Moment::PointFirstLiving:
                setShown(boxPixie, false);
                if (const auto living = playback->CheckDie(moment.fighters)) {
                    pointAtFighter(*living);
                }
                break;
            case Moment::PointAtHero:
                setShown(boxPixie, false);
                pointAtFighter(moment.fighters.front());
                break;
        }
        return true;
    }
    return false;
}

void TutorialManage::releaseBattleInput() {
    setShown(boxPixie, false);
    setShown(pnlBlock, false);
    using PuzzleGamePlay::BoardPuzzleController;
    if (BoardPuzzleController* board = BoardPuzzleController::Instance) board->changeSwipe(true);
}

void TutorialManage::pointAtFighter(const std::string& id) {
    const PlayGame* playback = PlayGame::instance;
    if (!playback) return;
    const auto found = playback->Objs.find(id);
    if (found == playback->Objs.end()) return;
    auto* fighter = dynamic_cast<I_Control*>(found->second.get());
    if (!fighter) return;
    engine::GameObject* skill = fighter->GetPosSkill();
    engine::GameObject* const objs[] = {skill, fighter->GetGameObject(), fighter->GetAnimObj()};
    ShowHandTut(skill, objs);
}

void TutorialManage::SetTUTBattle() {
    C_Util::DebugLog(std::to_string(curTUT) + " _ " + std::to_string(currentIndex), 0);
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
    setShown(boxPixie, true);
    SetTUT();
}

void TutorialManage::hideTUTBattle() {
    currentIndex = 1;
    UpdateStageTutorial();
    setShown(pnlBlock, false);
}

void TutorialManage::OnTutorialFightJoin(std::int32_t fight) {
    currentIndex = 1;
    curTUT = fight;
    FightingUI* screen = FightingUI::instance;
    if (screen && screen->isAuto) screen->OnAuto();
    SetPnlBlock(true);
}

void TutorialManage::OnTutorialFightEnd(std::int32_t fight) {
    UpdateListTutSuccess(fight);
    SetPnlBlock(false);
}

void TutorialManage::OnTutorialTurnResumed(std::int32_t fight) {
    const bool tapStep = (fight == 6 && (currentIndex == 4 || currentIndex == 7)) ||
                         (fight == 9 && currentIndex == 5);
    if (tapStep) SetTUTBattle();
}

// ---- The home header tour ---------------------------------------------------------------

void TutorialManage::armHeaderTour() {
    for (std::size_t i = 0; i < tourListeners.size() && i < bts.size(); ++i) {
        if (engine::Button* button = bts[i].get()) button->onClick().remove(tourListeners[i]);
    }
    tourListeners.clear();
    const bool touring = currentIndex >= 1 && currentIndex <= 4;
    for (const auto& button : bts) {
        if (engine::Button* target = button.get()) target->gameObject()->setActive(touring);
    }
    if (!touring) return;
    for (const auto& button : bts) {
        engine::Button* target = button.get();
        tourListeners.push_back(target ? target->onClick().add([] {
            if (TutorialManage* live = TutorialManage::instance) live->onHeaderTourClick();
        })
                                       : 0);
    }
}

void TutorialManage::onHeaderTourClick() {
    setShown(boxPixie, false);
    setShown(blockingRay, true);
    playerGUIPrf* header = playerGUIPrf::instance;
    if (!header) return;
    const auto pointAt = [this](engine::GameObject* target) {
        if (target) ShowHandTut(target, std::span<engine::GameObject* const>{});
    };
    switch (currentIndex) {
        case 4:
            pointAt(header->sageBtn.get());
            break;
        case 3:
            pointAt(header->fastRewardIcon.get());
            break;
        case 2: {
            engine::GameObject* chest = header->chest.get();
            if (!chest) break;
            const auto children = chest->transform()->children();
            engine::GameObject* const objs[] = {children.empty() ? nullptr
                                                                 : children.front()->gameObject()};
            ShowHandTut_RootIsParent(
                chest, children.empty() ? std::span<engine::GameObject* const>{} : std::span{objs});
            engine::GameObject* hand = hand_tut.get();
            auto* skeleton =
                hand ? hand->getComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
            if (skeleton) skeleton->setSortingOrder(skeleton->sortingOrder() + 1);
            break;
        }
        default:
            break;
    }
}
