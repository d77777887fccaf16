/*
 * Starts all entries together, each as a routine not bound to this object.
 */
#include "battle/C_FX.h"

#include "platform/core/Scheduler.h"

void C_FX::Start() {
    for (const FxHero& entry : Fxs) engine::scheduler().start(FxHero::_PlayAsync(entry));
}
