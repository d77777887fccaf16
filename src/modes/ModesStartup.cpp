#include "modes/ModesStartup.h"

#include "modes/CampaignUI.h"
#include "modes/HandleAdventure.h"
#include "modes/blessing/MirageHandle.h"
#include "modes/blessing/MirageUI.h"
#include "modes/campaign/HandleCampaign.h"
#include "modes/cottage/HandleZirariCottage.h"
#include "modes/cottage/ZirariCottage.h"

void registerModesFeatures() {
    HandleAdventure::registerHandler();
    MirageHandle::registerHandlers();
    MirageUI::registerTemplates();
    HandleZirariCottage::registerHandlers();
    ZirariCottage::registerTemplates();
    CampaignUI::registerTemplates();
    HandleCampaign::registerHandler();
}
