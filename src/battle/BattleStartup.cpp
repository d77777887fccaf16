#include "battle/BattleStartup.h"

#include "battle/FightingHandle.h"
#include "battle/PlayGame.h"
#include "connection/ConnectionHooks.h"
#include "connection/GameHandleExtension.h"
#include "platform/core/GameObject.h"

void registerBattleFeatures() {
    GameHandleExtension::registerHandler(ResponseHandler::FightingHandle,
                                         &FightingHandle::onMessage);
    ConnectionHooks::battleOnScreen = [] {
        const PlayGame* playback = PlayGame::instance;
        return playback && playback->gameObject()->activeInHierarchy();
    };
}
