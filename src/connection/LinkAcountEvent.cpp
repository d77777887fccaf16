#include "connection/LinkAcountEvent.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Button.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"

namespace {

void headerThroughMainCamera(bool on) {
    if (playerGUIPrf::instance) playerGUIPrf::instance->setCamera(on);
}

// The two answers side by side under the popup's title.
const ui_build::Placement kLinkButton = ui_build::at({0.5f, 0.0f}, {-140, 90}, {240, 70});
const ui_build::Placement kBackButton = ui_build::at({0.5f, 0.0f}, {140, 90}, {240, 70});

}  // namespace

LinkAcountEvent* LinkAcountEvent::build(engine::GameObject& popup) {
    auto* view = popup.addComponent<LinkAcountEvent>();
    const engine::ObjRef<LinkAcountEvent> shown(view);
    ui_build::termButton(popup.transform(), "BtnLink", kLinkButton, "Link_Account")
        ->onClick()
        .add([shown] {
            if (LinkAcountEvent* event = shown.get()) event->onLinkBtn();
            if (playerGUIPrf::instance) playerGUIPrf::instance->showLinkAccount();
        });
    ui_build::termButton(popup.transform(), "BtnBack", kBackButton, "LB_Back")
        ->onClick()
        .add([shown] {
            if (LinkAcountEvent* event = shown.get()) event->onBack();
        });
    return view;
}

void LinkAcountEvent::OnEnable() {
    headerThroughMainCamera(true);
}

void LinkAcountEvent::OnDisable() {
    headerThroughMainCamera(false);
}

void LinkAcountEvent::onLinkBtn() {
    close();
    // Set again after the hiding: the link panel that opens next draws over the header.
    headerThroughMainCamera(true);
}

void LinkAcountEvent::onBack() {
    close();
}

void LinkAcountEvent::close() {
    // Opened by the full-scene popup rule, so closed by it too: the home comes back.
    if (UiManager::instance)
        UiManager::instance->CanvasStaticsFullScenePopup(gameObject(), false);
    else
        gameObject()->setActive(false);
}
