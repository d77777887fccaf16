#include "modes/ModesStartup.h"

#include "modes/blessing/MirageHandle.h"
#include "modes/blessing/MirageUI.h"
#include "modes/cottage/HandleZirariCottage.h"

void registerModesFeatures() {
    MirageHandle::registerHandlers();
    MirageUI::registerTemplates();
    HandleZirariCottage::registerHandlers();
}
