#include "modes/ModesStartup.h"

#include "modes/CampaignUI.h"
#include "modes/HandleAdventure.h"
#include "modes/blessing/MirageHandle.h"
#include "modes/blessing/MirageUI.h"
#include "modes/campaign/BoxStarReward.h"
#include "modes/cottage/HandleZirariCottage.h"
#include "modes/cottage/ZirariCottage.h"
#include "modes/milestones/MilestoneHandle.h"
#include "modes/milestones/MilestoneUI.h"

void registerModesFeatures() {
    HandleAdventure::registerHandler();
    MirageHandle::registerHandlers();
    MirageUI::registerTemplates();
    HandleZirariCottage::registerHandlers();
    ZirariCottage::registerTemplates();
    CampaignUI::registerTemplates();
    MilestoneHandle::registerHandler();
    MilestoneUI::registerTemplates();
    BoxStarReward::registerTemplates();
}
