#include "modes/ModesStartup.h"

#include "modes/CampaignUI.h"
#include "modes/HandleAdventure.h"
#include "modes/blessing/MirageHandle.h"
#include "modes/blessing/MirageUI.h"
#include "modes/cottage/HandleZirariCottage.h"
#include "modes/cottage/ZirariCottage.h"
#include "modes/hunt/HandleMonsterHunt.h"
#include "modes/hunt/MonsterHunt.h"
#include "modes/missions/MissionHandle.h"
#include "modes/missions/Script_Mission.h"
#include "modes/tower/HandleTowerOfTime.h"
#include "modes/tower/TowerOfTime.h"

void registerModesFeatures() {
    HandleAdventure::registerHandler();
    MirageHandle::registerHandlers();
    MirageUI::registerTemplates();
    HandleZirariCottage::registerHandlers();
    ZirariCottage::registerTemplates();
    CampaignUI::registerTemplates();
    HandleTowerOfTime::registerHandler();
    TowerOfTime::registerTemplates();
    TowerOfTime::registerHooks();
    HandleMonsterHunt::registerHandler();
    MonsterHunt::registerTemplates();
    MissionHandle::registerHandler();
    Script_Mission::registerTemplates();
}
