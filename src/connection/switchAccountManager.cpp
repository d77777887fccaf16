#include "connection/switchAccountManager.h"

#include "platform/ui/Button.h"

void switchAccountManager::OnEnable() {
    if (FB) FB->setInteractable(true);
    if (GG) GG->setInteractable(true);
}
