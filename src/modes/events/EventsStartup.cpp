/*
 * Registers the event features; it must run before the first exchange row or event board is made,
 * since templates are found by name.
 */
#include "modes/events/EventsStartup.h"

#include "modes/events/ExchangeChristmas.h"
#include "modes/events/HandleEvent.h"
#include "modes/events/PopupEventXmas.h"
#include "platform/core/Templates.h"

void registerEventFeatures() {
    HandleEvent::registerHandler();
    ExchangeChristmas::registerFeature();
    engine::Templates::add(PopupEventXmas::kTemplate, &PopupEventXmas::build);
}
