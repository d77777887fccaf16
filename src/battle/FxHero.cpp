/*
 * Plays one timed effect after its delay, by restarting the object or instantiating its template,
 * and holds the entry by value so that it lasts across the waits.
 */
#include "battle/FxHero.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "shell/GameManager.h"

namespace {

float gameSeconds(float seconds) {
    // With myTimeScale at 2, a delay of 3 game seconds becomes a wait of 1.5.
    return seconds / (GameManager::instance ? GameManager::instance->myTimeScale : 1.0f);
}

}  // namespace

engine::Routine FxHero::_PlayAsync(FxHero entry) {
    co_await engine::WaitForSeconds(gameSeconds(entry.delay));
    engine::GameObject* effect = entry.fx.get();
    if (!effect) co_return;
    if (entry.isClone) {
        const engine::Template* source =
            entry.fxTemplate.empty() ? nullptr : engine::Templates::find(entry.fxTemplate);
        if (!source) {
            engine::log::warn("effect ", effect->name(), " cannot be copied: no template");
            co_return;
        }
        if (engine::GameObject* copy = engine::Instantiate(source, effect->transform()->position(),
                                                           effect->transform()->parent()))
            copy->setActive(true);
        // A copy is not switched off here, whatever isLoop and duration say.
        co_return;
    }
    effect->setActive(false);
    effect->setActive(true);
    if (!entry.isLoop) co_return;
    co_await engine::WaitForSeconds(gameSeconds(entry.duration));
    // Looked up again because the object may have gone during the wait.
    if (engine::GameObject* looping = entry.fx.get()) looping->setActive(false);
}
