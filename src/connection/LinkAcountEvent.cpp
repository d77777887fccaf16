#include "connection/LinkAcountEvent.h"

#include "platform/core/GameObject.h"
#include "shell/playerGUIPrf.h"

namespace {

void headerThroughMainCamera(bool on) {
    if (playerGUIPrf::instance) playerGUIPrf::instance->setCamera(on);
}

}  // namespace

void LinkAcountEvent::OnEnable() {
    headerThroughMainCamera(true);
}

void LinkAcountEvent::OnDisable() {
    headerThroughMainCamera(false);
}

void LinkAcountEvent::onLinkBtn() {
    gameObject()->setActive(false);
    // Set again after the hiding: the link panel that opens next draws over the header.
    headerThroughMainCamera(true);
}

void LinkAcountEvent::onBack() {
    gameObject()->setActive(false);
}
