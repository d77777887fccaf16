#include "shell/PopupBackdrop.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "shell/UiBuild.h"

namespace {

constexpr engine::Color kDimmer{0.0f, 0.0f, 0.0f, 0.55f};

}  // namespace

void PopupBackdrop::addTo(engine::GameObject& popup) {
    engine::Transform* parent = popup.transform()->parent();
    if (!parent) return;  // a root popup has nothing beneath it to shield
    engine::GameObject* backdrop = ui_build::panel(parent, "Backdrop", {}, kDimmer)->gameObject();
    backdrop->setActive(popup.activeSelf());
    popup.addComponent<PopupBackdrop>()->backdrop_ = backdrop;
}

void PopupBackdrop::OnEnable() {
    engine::GameObject* backdrop = backdrop_.get();
    if (!backdrop) return;
    // Just before the popup: over everything the popup covers, under the popup itself.
    engine::Transform* behind = backdrop->transform();
    const int popupAt = transform()->getSiblingIndex();
    behind->setSiblingIndex(behind->getSiblingIndex() < popupAt ? popupAt - 1 : popupAt);
    backdrop->setActive(true);
}

void PopupBackdrop::OnDisable() {
    if (engine::GameObject* backdrop = backdrop_.get()) backdrop->setActive(false);
}

void PopupBackdrop::OnDestroy() {
    if (engine::GameObject* backdrop = backdrop_.get()) engine::Destroy(backdrop);
}
