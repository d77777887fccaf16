#include "battle/BattleStartup.h"

#include "battle/C_CandyEF.h"
#include "battle/C_Hero.h"
#include "battle/CanvasFx.h"
#include "battle/FightingHandle.h"
#include "battle/PlayGame.h"
#include "battle/animations/ShieldEffect.h"
#include "connection/ConnectionHooks.h"
#include "connection/GameHandleExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

engine::Routine noScreenEffect() {
    co_return;
}

// The ultimate's cut-in on the battle screen's canvas; nothing to wait for without one.
engine::Routine ultimateCutIn(const M_Character& character) {
    if (CanvasFx* canvas = CanvasFx::instance) return canvas->_Ultimate(character);
    return noScreenEffect();
}

}  // namespace

void registerBattleFeatures() {
    GameHandleExtension::registerHandler(ResponseHandler::FightingHandle,
                                         &FightingHandle::onMessage);
    ConnectionHooks::battleOnScreen = [] {
        const PlayGame* playback = PlayGame::instance;
        return playback && playback->gameObject()->activeInHierarchy();
    };
    PlayGame::initCandy = [](engine::GameObject& candy, engine::Vec3 from, engine::Vec3 to) {
        if (C_CandyEF* flight = candy.getComponent<C_CandyEF>())
            flight->Launch(from, to);
        else
            engine::log::error("candy template ", candy.name(), " has no C_CandyEF");
    };
    C_Hero::ultimateScreenEffect = &ultimateCutIn;
    C_Hero::createFx = &ShieldEffect::spawnCopy;
}
