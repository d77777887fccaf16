#include "modes/ModesStartup.h"

#include "modes/CampaignUI.h"
#include "modes/HandleAdventure.h"
#include "modes/QuestUI.h"
#include "modes/blessing/MirageHandle.h"
#include "modes/blessing/MirageUI.h"
#include "modes/cottage/HandleZirariCottage.h"
#include "modes/cottage/ZirariCottage.h"
#include "modes/quests/QuestHandle.h"

void registerModesFeatures() {
    HandleAdventure::registerHandler();
    MirageHandle::registerHandlers();
    MirageUI::registerTemplates();
    HandleZirariCottage::registerHandlers();
    ZirariCottage::registerTemplates();
    CampaignUI::registerTemplates();
    QuestHandle::registerHandler();
    QuestUI::registerTemplates();
}
