/*
 * Runs the start-up registrations of the game modes one after another: reply handlers, screen
 * templates and, for some modes, hooks. It keeps no state and reports no result; each class does
 * its own registering.
 */
#include "modes/ModesStartup.h"

#include "modes/CampaignUI.h"
#include "modes/HandleAdventure.h"
#include "modes/QuestUI.h"
#include "modes/arena/ArenaHandle.h"
#include "modes/arena/ArenaUI.h"
#include "modes/blessing/MirageHandle.h"
#include "modes/blessing/MirageUI.h"
#include "modes/campaign/BoxStarReward.h"
#include "modes/campaign/HandleCampaign.h"
#include "modes/cottage/HandleZirariCottage.h"
#include "modes/cottage/ZirariCottage.h"
#include "modes/dark_gate/DarkGateHandle.h"
#include "modes/dark_gate/Expedition.h"
#include "modes/events/EventsStartup.h"
#include "modes/hunt/HandleMonsterHunt.h"
#include "modes/hunt/MonsterHunt.h"
#include "modes/milestones/MilestoneHandle.h"
#include "modes/milestones/MilestoneUI.h"
#include "modes/missions/MissionHandle.h"
#include "modes/missions/Script_Mission.h"
#include "modes/quests/QuestHandle.h"
#include "modes/tower/HandleTowerOfTime.h"
#include "modes/tower/TowerOfTime.h"

// The list may run again after an engine reset, so a call added here must bear being repeated.
void registerModesFeatures() {
    HandleAdventure::registerHandler();
    MirageHandle::registerHandlers();
    MirageUI::registerTemplates();
    HandleZirariCottage::registerHandlers();
    ZirariCottage::registerTemplates();
    // The campaign's registrations are split: its main templates are here, while BoxStarReward and
    // the reply handler follow further down.
    CampaignUI::registerTemplates();
    DarkGateHandle::registerHandler();
    Expedition::registerTemplates();
    Expedition::registerHooks();
    ArenaHandle::registerHandler();
    ArenaUI::registerTemplates();
    // The events have a registration list of their own, so a new event belongs there and a new
    // mode here.
    registerEventFeatures();
    QuestHandle::registerHandler();
    QuestUI::registerTemplates();
    MilestoneHandle::registerHandler();
    MilestoneUI::registerTemplates();
    BoxStarReward::registerTemplates();
    HandleCampaign::registerHandler();
    HandleTowerOfTime::registerHandler();
    TowerOfTime::registerTemplates();
    // Besides Expedition, this is the other mode in the list that registers hooks as well as
    // templates.
    TowerOfTime::registerHooks();
    HandleMonsterHunt::registerHandler();
    MonsterHunt::registerTemplates();
    MissionHandle::registerHandler();
    Script_Mission::registerTemplates();
}
