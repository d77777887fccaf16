#include "shell/C_TextLerp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"

namespace {

constexpr float kDefaultBattleSpeed = 1.75f;

float battleSpeed() {
    return GameManager::instance ? GameManager::instance->myTimeScale : kDefaultBattleSpeed;
}

}  // namespace

void C_TextLerp::Awake() {
    if (!txt.get()) txt = getComponent<engine::Text>();
}

void C_TextLerp::OnDestroy() {
    handle.kill();
}

void C_TextLerp::Value(std::int32_t value) {
    handle.kill();
    handle = engine::scheduler().start(
        count(this, value), engine::Segment::Update,
        [self = engine::ObjRef<C_TextLerp>(this)] { return self.alive(); });
}

void C_TextLerp::Reset() {
    handle.kill();
    curVal = 0;
    if (engine::Text* text = txt.get()) text->setText(C_Util::formatNumberDot(curVal));
}

std::int32_t C_TextLerp::stepFor(std::int32_t distance, float deltaTime) const {
    const double step = static_cast<double>(anim) * std::abs(static_cast<double>(distance)) *
                        deltaTime * battleSpeed() * 10.0;
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::trunc(step)));
}

engine::Routine C_TextLerp::count(engine::ObjRef<C_TextLerp> self, std::int32_t target) {
    C_TextLerp* lerp = self.get();
    if (!lerp) co_return;
    const std::int32_t distance = target - lerp->curVal;
    while (lerp->curVal != target) {
        const std::int32_t step = lerp->stepFor(distance, engine::Time::deltaTime());
        lerp->curVal = distance > 0 ? std::min(lerp->curVal + step, target)
                                    : std::max(lerp->curVal - step, target);
        if (engine::Text* text = lerp->txt.get())
            text->setText(C_Util::formatNumberDot(lerp->curVal));
        co_await engine::WaitForSeconds(engine::Time::deltaTime());
        lerp = self.get();
        if (!lerp) co_return;
    }
}
