#include "modes/events/EventsStartup.h"

#include "modes/events/ExchangeChristmas.h"
#include "modes/events/GameEvent.h"
#include "modes/events/HandleEvent.h"
#include "modes/events/PopupEventXmas.h"
#include "modes/events/giftPrf.h"
#include "platform/core/Templates.h"
#include "shop/EventBannerPrf.h"

void registerEventFeatures() {
    HandleEvent::registerHandler();
    ExchangeChristmas::registerFeature();
    engine::Templates::add(GameEvent::kBannerTemplate, &EventBannerPrf::build);
    engine::Templates::add(PopupEventXmas::kTemplate, &PopupEventXmas::build);
    engine::Templates::add(giftPrf::kTemplate, &giftPrf::build);
}
