#include "battle/HeroDropZone.h"

#include "battle/BattleSetupUI.h"
#include "battle/HeroDraggable.h"
#include "battle/I_HeroControl.h"
#include "battle/SetupBattlteArenaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "shell/TutorialManage.h"
#include "shell/UiManager.h"

namespace {

bool battleShown() {
    const UiManager* screens = UiManager::instance;
    const engine::GameObject* battle = screens ? screens->FightingP2.get() : nullptr;
    return battle && battle->activeInHierarchy();
}

SetupBattlteArenaUI* arenaShown() {
    SetupBattlteArenaUI* arena = SetupBattlteArenaUI::instance.get();
    return arena && arena->gameObject()->activeInHierarchy() ? arena : nullptr;
}

BattleSetupUI* battleSetupShown() {
    BattleSetupUI* setup = BattleSetupUI::instance.get();
    return setup && setup->gameObject()->activeInHierarchy() ? setup : nullptr;
}

std::string heroIdOf(const engine::GameObject* fighter) {
    const I_HeroControl* hero = fighter ? fighter->getComponent<I_HeroControl>() : nullptr;
    return hero ? hero->character().id : std::string();
}

}  // namespace

void HeroDropZone::showEmptyMarker(engine::Transform* zone, bool show) {
    if (zone && zone->childCount() > 0) zone->getChild(0)->gameObject()->setActive(show);
}

void HeroDropZone::OnDrop(engine::PointerEventData& eventData) {
    engine::GameObject* draggedObject = eventData.pointerDrag.get();
    HeroDraggable* dragged = draggedObject ? draggedObject->getComponent<HeroDraggable>() : nullptr;
    if (!dragged || !formation::holdsFighter(draggedObject)) return;
    engine::Transform* from = dragged->parentToReturnTo.get();
    // The drag came from this zone: its holder simply goes back.
    if (!from || from == transform() || transform()->childCount() < 2) return;
    engine::GameObject* target = transform()->getChild(1)->gameObject();
    const bool targetEmpty = !formation::holdsFighter(target);
    if (targetEmpty) showEmptyMarker(transform(), false);
    target->transform()->setParent(from, false);
    target->transform()->setLocalPosition({});
    dragged->parentToReturnTo = transform();

    int fromIdx = -1;
    int targetIdx = -1;
    if (BattleSetupUI* setup = BattleSetupUI::instance.get(); setup && battleShown()) {
        fromIdx = formation::indexOf(setup->posL(), draggedObject);
        targetIdx = formation::indexOf(setup->posL(), target);
    }
    if (SetupBattlteArenaUI* arena = arenaShown()) {
        fromIdx = formation::indexOf(arena->posL, draggedObject);
        targetIdx = formation::indexOf(arena->posL, target);
    }
    SwapTranorm(fromIdx, targetIdx);
    if (targetEmpty) showEmptyMarker(from, true);
}

void HeroDropZone::SwapTranorm(int fromIdx, int targetIdx) {
    engine::log::info("formation swap ", fromIdx, " <-> ", targetIdx);
    if (fromIdx < 0 || targetIdx < 0 || fromIdx > 4 || targetIdx > 4) return;
    if (BattleSetupUI* setup = battleSetupShown()) {
        FormationHolders& holders = setup->posL();
        std::swap(holders[fromIdx], holders[targetIdx]);
        if (TutorialManage* tutorial = TutorialManage::instance;
            tutorial && tutorial->curTUT == 2) {
            tutorial->SetPnlBlock(false);
            const engine::GameObject* landed = formation::fighterOf(holders[targetIdx].get());
            if (landed) {
                setup->DestroyHandTut();
                if (heroIdOf(landed) == "T1018") setup->SetTUTBattle();
            }
        }
    }
    if (SetupBattlteArenaUI* arena = arenaShown())
        std::swap(arena->posL[fromIdx], arena->posL[targetIdx]);
}
