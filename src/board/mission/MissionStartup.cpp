#include "board/mission/MissionStartup.h"

#include "battle/FightingHooks.h"
#include "board/mission/MissionPuzzle.h"
#include "connection/ConnectionHooks.h"
#include "platform/core/GameObject.h"
#include "shell/UiManager.h"

void registerMissionPuzzleFeatures() {
    registerMissionPuzzleTemplate();
    FightingHooks::openMission = [] {
        if (UiManager* screens = UiManager::instance) screens->showMissionBlitz(true);
        if (MissionPuzzle* mission = MissionPuzzle::Instance) mission->Init();
    };
    // The move report of a mission carries "isEnd" from this.
    FightingHooks::missionTimeUsedUp = [] {
        const MissionPuzzle* mission = MissionPuzzle::Instance;
        return mission && mission->time >= mission->timePlay;
    };
    ConnectionHooks::missionPuzzleOpen = [] {
        const MissionPuzzle* mission = MissionPuzzle::Instance;
        return mission && mission->gameObject()->activeInHierarchy();
    };
    ConnectionHooks::missionPuzzleBackDisconnect = [] {
        if (MissionPuzzle* mission = MissionPuzzle::Instance) mission->onBackDisconnect();
    };
}
