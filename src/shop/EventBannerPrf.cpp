#include "shop/EventBannerPrf.h"

#include "data/C_Util.h"
#include "data/TimeSpan.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "shell/playerGUIPrf.h"

void EventBannerPrf::setData(const std::string& eventId, std::int32_t secondsLeft,
                             std::int32_t /*count*/) {
    id = eventId;
    seconds = secondsLeft;
    ui_build::setText(txtName, id);
    ui_build::setText(txtTime, C_Util::TextTime(TimeSpan::fromSeconds(secondsLeft), true));
}

void EventBannerPrf::onClick() {
    playerGUIPrf* header = playerGUIPrf::instance;
    if (!header) return;
    if (id == "event0") header->openWelcomeGifts(seconds);
    if (id == "event1") header->openLinkAccountEvent();
    if (id == "event2") header->openReferral();
    if (id == "christmas") header->showExchangeCandy(true);
}

engine::GameObject* EventBannerPrf::build(const engine::Template&) {
    using namespace ui_build;
    engine::GameObject* root = sizedRoot("EventBannerPrf", {680, 110});
    root->addComponent<engine::Image>()->setColor({0.2f, 0.16f, 0.3f, 1.0f});
    auto* banner = root->addComponent<EventBannerPrf>();
    banner->txtName = label(root->transform(), "Name", at({0.0f, 0.5f}, {200, 14}, {380, 48}), 28);
    banner->txtTime = label(root->transform(), "Time", at({0.0f, 0.5f}, {200, -30}, {380, 36}), 20);
    auto* press = root->addComponent<engine::Button>();
    const engine::ObjRef<EventBannerPrf> self = banner;
    press->onClick().add([self] {
        if (EventBannerPrf* shown = self.get()) shown->onClick();
    });
    return root;
}
