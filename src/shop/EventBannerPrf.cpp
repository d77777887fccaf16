/*
 * Shows one event's picture, remaining time and badge, and opens the matching screen when pressed.
 * setData starts everything: it picks the sprite, sets the countdown and decides the banner's
 * place and slide-in from the id and the number of banners. Update then counts the time down each
 * frame, while setTxtTime rewrites the label only when the whole second changes.
 */
#include "shop/EventBannerPrf.h"

#include <cmath>

#include "data/Extensions.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/UiBuild.h"
#include "shell/playerGUIPrf.h"
#include "shop/EventTimeText.h"

namespace {

// Three tenths of a second in ticks. The multiplication has to come first, as 3 / 10 alone is 0 in
// whole numbers.
constexpr engine::AnimTicks kSlideInLength = engine::kAnimTicksPerSecond * 3 / 10;

}  // namespace

// Gives the sibling index and the delay before sliding in, 0.2 seconds more for each place. With
// three banners the order is event0 at 0, event2 at 0.2 and event1 at 0.4; with two, event2 comes
// first and event1 follows at 0.2. Other ids and counts get the default SlideIn.
EventBannerPrf::SlideIn EventBannerPrf::slideInOf(const std::string& id, std::size_t count) {
    if (count == 2) {
        if (id == "event1") return {1, 0.2f};
        if (id == "event2") return {0, 0.0f};
    } else if (count == 3) {
        if (id == "event0") return {0, 0.0f};
        if (id == "event1") return {2, 0.4f};
        if (id == "event2") return {1, 0.2f};
    }
    return {};
}

void EventBannerPrf::setData(const std::string& id, std::int32_t seconds, std::size_t count) {
    eventId = id;
    // An id without a sprite leaves the banner without a picture.
    if (ui_build::trySpriteWithId(BannerImg, "Sprites/EventBanner", id)) {
        BannerImg->setNativeSize();
        // The picture is built fully transparent, so it has to be made opaque once a sprite is
        // set.
        BannerImg->setColor({1, 1, 1, 1});
    }
    time = seconds;
    // Forgets the last second written, so reused banners write their new time even when it equals
    // the old one.
    shownSecond_ = -1;
    setTxtTime(seconds);
    const SlideIn slide = slideInOf(id, count);
    if (slide.index >= 0) transform()->setSiblingIndex(slide.index);
    // Zero slides in now, a positive delay later, and a negative one not at all.
    if (slide.delay == 0.0f) {
        slideIn();
    } else if (slide.delay > 0.0f) {
        // The banner can be destroyed during the delay; the weak reference then makes the delayed
        // call do nothing.
        const engine::ObjRef<EventBannerPrf> self = this;
        Extensions::StartDelayAction(this, slide.delay, [self] {
            if (EventBannerPrf* banner = self.get()) banner->slideIn();
        });
    }
    if (C_Node* badge = noti.get()) badge->Init("events#" + id, "events", false);
}

void EventBannerPrf::slideIn() {
    if (auto* player = gameObject()->getComponent<engine::ClipPlayer>()) player->play(kSlideIn);
}

void EventBannerPrf::Update() {
    // Once the time has run out there is nothing left to count, and the label keeps its last text.
    if (time <= 0) return;
    time -= engine::Time::deltaTime();
    // Cut to whole seconds and kept from going below 0: 59.98 shows as 59, and a last step to
    // -0.01 shows as 0.
    setTxtTime(static_cast<std::int32_t>(std::max(0.0, time)));
}

void EventBannerPrf::setTxtTime(std::int32_t seconds) {
    if (seconds == shownSecond_) return;
    shownSecond_ = seconds;
    ui_build::setText(EventTime, event_time_text::banner(seconds));
}

// Needs the header, which owns the screens opened here; without it, or with an id not listed, a
// press does nothing. Only event0 passes on the remaining time.
void EventBannerPrf::onClick() const {
    playerGUIPrf* header = playerGUIPrf::instance;
    if (!header) return;
    if (eventId == "event0") {
        header->openWelcomeGifts(time);
    } else if (eventId == "event1") {
        header->openLinkAccountEvent();
    } else if (eventId == "event2") {
        header->openReferral();
    } else if (eventId == "christmas") {
        header->showExchangeCandy(true);
    }
}

engine::GameObject* EventBannerPrf::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("EventBannerPrf", {240, 90});
    auto* banner = root->addComponent<EventBannerPrf>();
    auto* face = root->addComponent<engine::Image>();
    face->setColor({0.3f, 0.2f, 0.45f, 1.0f});
    auto* press = root->addComponent<engine::Button>();
    // The face is the press graphic, not the picture, which may stay transparent.
    press->setTargetGraphic(engine::ObjRef<engine::Graphic>(face));
    const engine::ObjRef<EventBannerPrf> self = banner;
    press->onClick().add([self] {
        if (const EventBannerPrf* shown = self.get()) shown->onClick();
    });
    // Clear until a picture is found.
    banner->BannerImg = ui_build::picture(root->transform(), "BannerImg", {});
    banner->BannerImg->setColor({1, 1, 1, 0});
    banner->EventTime = ui_build::label(root->transform(), "EventTime",
                                        ui_build::at({0.5f, 0}, {0, 18}, {230, 30}), 16);
    banner->noti =
        ui_build::badge(root->transform(), "Noti", ui_build::at({1, 1}, {-10, -10}, {18, 18}),
                        {0.9f, 0.15f, 0.15f, 1.0f});
    auto* clips = root->addComponent<engine::ClipPlayer>();
    // Registered under the name slideIn plays, and not looping, so each call runs it once.
    clips->setClips({{.name = kSlideIn, .length = kSlideInLength, .loop = false, .events = {}}});
    return root;
}
