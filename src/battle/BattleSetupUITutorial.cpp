// The setup screen's tutorial hooks: the first battle setup (tutorial 2: pick Gaandar, then
// Leif, drag Leif, start) and the sage skill setup (tutorial 61).

#include <algorithm>

#include "battle/BattleSetupUI.h"
#include "battle/PositionSetupHero.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"

namespace {

using T = C_Enum::TUTORIAL;

constexpr const char* kGaandar = "T1040";
constexpr const char* kLeif = "T1018";
constexpr const char* kErik = "T1006";
constexpr int kSnapFromCells = 10;
constexpr float kErikDelaySeconds = 0.3f;

bool stationInvolved(const GameManager& manager, std::int32_t station) {
    return manager.current_station == station || manager.rebattle_station == station;
}

engine::Routine afterSeconds(engine::ObjRef<BattleSetupUI> screen, float seconds,
                             void (BattleSetupUI::*step)()) {
    co_await engine::WaitForSeconds(seconds);
    if (BattleSetupUI* setup = screen.get()) (setup->*step)();
}

}  // namespace

void BattleSetupUI::computeTutorialFlags() {
    const TutorialManage* tutorial = TutorialManage::instance;
    const GameManager* manager = GameManager::instance;
    isTut2 = isTut61 = false;
    if (!tutorial || !manager || manager->current_area != 0) return;
    isTut2 = !tutorial->CheckEndTut(T::BATTLE_SETUP_11) && stationInvolved(*manager, 0);
    isTut61 = tutorial->CheckEndTut(T::FIGHTING_12) && !tutorial->CheckEndTut(T::BATTLE_SETUP_13) &&
              stationInvolved(*manager, 2);
}

void BattleSetupUI::startTutorial() {
    TutorialManage* tutorial = TutorialManage::instance;
    const GameManager* manager = GameManager::instance;
    if (!tutorial || !manager || manager->current_area != 0) return;
    const bool first = stationInvolved(*manager, 0);
    const bool second = stationInvolved(*manager, 1);
    const bool third = stationInvolved(*manager, 2);
    if (first && !tutorial->CheckEndTut(T::BATTLE_SETUP_11)) {
        tutorial->curTUT = static_cast<std::int32_t>(T::BATTLE_SETUP_11);
        tutorial->currentIndex = 1;
        SetTUTBattle();
    } else if (third && !first && !second && !tutorial->CheckEndTut(T::BATTLE_SETUP_13)) {
        tutorial->curTUT = static_cast<std::int32_t>(T::BATTLE_SETUP_13);
        if (manager->m_listSkillSage.size() == 5) {
            pointHandAt(btnStartBattle ? btnStartBattle->gameObject() : nullptr);
        } else {
            tutorial->currentIndex = 1;
            SetTUTBattle();
        }
    } else if ((first || second || third) && !tutorial->CheckEndTut(T::FIGHTING_13)) {
        pointHandAt(btnStartBattle ? btnStartBattle->gameObject() : nullptr);
    }
}

void BattleSetupUI::SetTUTBattle() {
    TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial) tutorial->SetTUTBattle();
}

void BattleSetupUI::DestroyHandTut() {
    if (TutorialManage* tutorial = TutorialManage::instance) tutorial->Hand_Hide();
}

void BattleSetupUI::pointHandAt(engine::GameObject* target) {
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial || !target) return;
    tutorial->ShowHandTut(target, std::span<engine::GameObject* const>{});
}

void BattleSetupUI::pointHandAtCell(const std::string& heroId) {
    if (!TutorialManage::instance) return;
    const auto found = dictHeroLHById.find(heroId);
    C_HeroLH* cell = found != dictHeroLHById.end() ? found->second.get() : nullptr;
    if (!cell) return;  // the tutorial's hero is not owned: no hand
    engine::Transform* content = boxContentHero.get();
    engine::ScrollRect* scroll = scrollHeroLH.get();
    if (content && scroll && content->childCount() > kSnapFromCells) {
        const int last = content->childCount() - 1;
        const int at = cell->transform()->getSiblingIndex();
        scroll->setHorizontalNormalizedPosition(static_cast<float>(at) / static_cast<float>(last));
    }
    pointHandAt(cell->gameObject());
}

void BattleSetupUI::TutClickGaandar() {
    const engine::Transform* content = boxContentHero.get();
    if (!content || content->childCount() == 0) return;
    pointHandAtCell(kGaandar);
}

void BattleSetupUI::TutSelectLeifHero() {
    pointHandAtCell(kLeif);
}

void BattleSetupUI::TutSelectErikHero() {
    pointHandAtCell(kErik);
}

void BattleSetupUI::TutClickBattle() {
    const TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial) return;
    if (tutorial->curTUT == static_cast<std::int32_t>(T::BATTLE_SETUP_11) || isTut61)
        pointHandAt(btnStartBattle ? btnStartBattle->gameObject() : nullptr);
}

void BattleSetupUI::TutClickSageSkill() {
    if (TutorialManage::instance && isTut61)
        pointHandAt(btnSageSkill ? btnSageSkill->gameObject() : nullptr);
}

void BattleSetupUI::TutClickElementChart() {
    pointHandAt(btnElementChart ? btnElementChart->gameObject() : nullptr);
}

void BattleSetupUI::moveHandLoop(int fromSlot, int toSlot) {
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial) return;
    const FormationHolders& holders = posL();
    engine::GameObject* from = holders[fromSlot].get();
    engine::GameObject* to = holders[toSlot].get();
    if (!from || !to) {
        tutorial->Hand_Hide();
        return;
    }
    tutorial->Raycast(from);
    // An empty holder draws nothing: its zone takes the drop above the input blocker.
    engine::Transform* zone = to->transform()->parent();
    tutorial->Raycast(zone ? zone->gameObject() : to);
    StartCoroutine(tutorial->Hand_MoveLoop(from, to, false));
}

void BattleSetupUI::TutMoveRizirez() {
    moveHandLoop(0, 3);
}

void BattleSetupUI::TutMoveErik() {
    moveHandLoop(0, 1);
}

void BattleSetupUI::tutorialReactions(const Record& record) {
    DestroyHandTut();
    if (!TutorialManage::instance) return;
    if (record->id == kGaandar) {
        StartCoroutine(afterSeconds(engine::ObjRef<BattleSetupUI>(this), kErikDelaySeconds,
                                    &BattleSetupUI::TutSelectErikHero));
    } else if (record->id == kErik) {
        SetTUTBattle();
    } else if (record->id == kLeif) {
        moveHandLoop(2, 3);  // Leif goes from slot 2 to slot 3
    }
}
