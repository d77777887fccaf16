#include "battle/C_MagicianScripts.h"

#include "battle/C_LibSkill.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "shell/GameManager.h"

namespace {

float scriptSeconds(float timeAn) {
    return timeAn / (GameManager::instance ? GameManager::instance->myTimeScale : 1.0f);
}

engine::Routine waitScript(float timeAn) {
    co_await engine::WaitForSeconds(scriptSeconds(timeAn));
}

/// The team of the first target's fighter, or 0.
int firstTeam(const C_LibSkill::Fighters& fighters) {
    for (const C_LibSkill::Fighter& fighter : fighters) {
        if (const I_HeroControl* view = PlayGame::hero(fighter)) return view->character().team;
    }
    return 0;
}

}  // namespace

engine::Routine C_Magician_::Play() {
    return waitScript(timeAn);
}

engine::Routine C_Magician_FxHit::Play() {
    if (const PlayGame* playback = PlayGame::instance) {
        engine::scheduler().start(C_LibSkill::_FxHit(playback->targets, fx, timefx, true, timeHit));
    }
    return waitScript(timeAn);
}

engine::Routine C_Magician_FxHitOne::Play() {
    if (const PlayGame* playback = PlayGame::instance) {
        const C_LibSkill::Fighters& targets = onBuffs ? playback->targetBuffs : playback->targets;
        const engine::ObjRef<engine::GameObject>& anchor =
            firstTeam(targets) == 1 ? playback->pointMR : playback->pointML;
        engine::GameObject* parent = anchor.get();
        const engine::Vec3 centre = C_LibSkill::GHero(*transform(), targets);
        engine::scheduler().start(
            C_LibSkill::_FxHitOne(targets, parent ? parent->transform() : nullptr, centre, fx,
                                  timefx, !onBuffs, onBuffs ? 0.0f : timeHit));
    }
    return waitScript(timeAn);
}
