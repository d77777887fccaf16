/*
 * Shows pack download progress in a draggable badge. Start launches checkProgress, which polls
 * PAD_Manager and passes the fraction to UpdatePercent until the download is complete or there is
 * nothing to follow, and then hides the badge. Dragging is separate: position holds the last
 * accepted place, to which the end of a drag returns the badge.
 */
#include "connection/IconPAD_Download.h"

#include <cmath>
#include <string>

#include "connection/PAD_Manager.h"
#include "connection/ServersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

void IconPAD_Download::Start() {
    if (ServersManager::isBuildFull) return;
    const engine::ObjRef<IconPAD_Download> self(this);
    // On the scheduler, not on this component: the check goes on while the badge is hidden
    // by a screen above it, and ends with the badge's object.
    engine::scheduler().start(checkProgress(), engine::Segment::Update,
                              [self] { return self.valid(); });
}

engine::Routine IconPAD_Download::checkProgress() {
    while (true) {
        const PAD_Manager* packs = PAD_Manager::Instance;
        if (!packs || packs->AlreadyDataAll) {
            hide();
            co_return;
        }
        const float percent = packs->GetPercentDownload();
        UpdatePercent(percent);
        if (percent == 1.0f) {
            hide();
            co_return;
        }
        co_await engine::WaitForSeconds(kCheckSeconds);
    }
}

void IconPAD_Download::UpdatePercent(float percent) {
    // Shown again on each check, so a badge hidden in between returns at the next one; a finished
    // value hides it again just below.
    gameObject()->setActive(true);
    if (engine::Image* fill = imgPercentDown.get()) fill->setFillAmount(percent);
    if (percent >= 1.0f) {
        hide();
        percent = 1.0f;
    }
    // Rounded up: 0.421 reads 43%, and 0.995 already reads 100% while the download is still
    // running.
    if (engine::Text* text = txtPercent.get())
        text->setText(std::to_string(static_cast<int>(std::ceil(percent * 100.0f))) + "%");
}

void IconPAD_Download::hide() {
    gameObject()->setActive(false);
}

void IconPAD_Download::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    // Starting from the present place means that a drag which never enters the allowed area ends
    // where it began.
    position = transform()->position();
    timeCount = 0;
}

void IconPAD_Download::OnDrag(engine::PointerEventData& eventData) {
    // Unscaled time keeps the log interval the same when game time is paused or slowed.
    timeCount += engine::Time::unscaledDeltaTime();
    if (timeCount >= kDragLogSeconds) {
        timeCount = 0;
        engine::log::debug("download badge dragged to ", eventData.position.x, ", ",
                           eventData.position.y);
    }
    const engine::Vec2 screen = engine::Canvas::screenSize();
    const engine::Vec2 at = eventData.position;
    // The low edges are exclusive and the high ones inclusive: were the margin 40 and the width
    // 1920, x would pass from just above 40 up to 1880.
    const bool inside = at.x > kScreenMargin && at.x <= screen.x - kScreenMargin &&
                        at.y > kScreenMargin && at.y <= screen.y - kScreenMargin;
    if (!inside) return;
    // Only x and y follow the pointer; z stays, so dragging does not change the badge's depth.
    position = {at.x, at.y, transform()->position().z};
    transform()->setPosition(position);
}

void IconPAD_Download::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    transform()->setPosition(position);
}

IconPAD_Download* IconPAD_Download::create(engine::Transform* parent) {
    engine::GameObject* root = ui_build::sizedRoot("IconPAD_Download", {96.0f, 96.0f});
    // Without a parent the root stays unattached; false keeps its local placement under the new
    // parent.
    if (parent) root->transform()->setParent(parent, false);
    // The badge's face, also what the pointer hits to drag it.
    root->addComponent<engine::Image>()->setColor({0.1f, 0.1f, 0.15f, 0.8f});

    auto* fill = ui_build::widget<engine::Image>(root->transform(), "imgPercentDown",
                                                 ui_build::centred({88.0f, 88.0f}));
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Radial360);
    fill->setColor({0.95f, 0.75f, 0.2f, 1.0f});
    fill->setFillAmount(0.0f);

    engine::Text* text =
        ui_build::label(root->transform(), "txtPercent", ui_build::centred({96.0f, 40.0f}), 22);

    auto* badge = root->addComponent<IconPAD_Download>();
    badge->imgPercentDown = fill;
    badge->txtPercent = text;
    return badge;
}
