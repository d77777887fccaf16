#include "battle/BattleStartup.h"

#include "battle/C_CandyEF.h"
#include "battle/FightingHandle.h"
#include "battle/PlayGame.h"
#include "connection/ConnectionHooks.h"
#include "connection/GameHandleExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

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
}
