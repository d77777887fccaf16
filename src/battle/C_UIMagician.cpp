#include "battle/C_UIMagician.h"

#include <algorithm>
#include <cmath>

#include "battle/HudLabel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

engine::Routine nothing() {
    co_return;
}

bool testPlay() {
    return GameManager::instance && GameManager::instance->isTestPlay;
}

}  // namespace

void C_UIMagician::Value(float target) {
    handle.kill();
    handle = engine::scheduler().start(move(engine::ObjRef<C_UIMagician>(this), target));
}

engine::Routine C_UIMagician::move(engine::ObjRef<C_UIMagician> self, float target) {
    C_UIMagician* bar = self.get();
    if (!bar) co_return;
    const float distance = std::abs(target - bar->curVal);
    while ((bar = self.get()) && bar->curVal != target) {
        const float battleSpeed = GameManager::instance ? GameManager::instance->myTimeScale : 1.0f;
        const float step = std::max(
            kMinStep, bar->anim * distance * engine::Time::deltaTime() * battleSpeed * 1000.0f);
        bar->curVal = bar->curVal < target ? std::min(target, bar->curVal + step)
                                           : std::max(target, bar->curVal - step);
        if (engine::Image* fill = bar->Ep.get()) fill->setFillAmount(1.0f - bar->curVal);
        bar->FullMana(bar->curVal >= 1.0f);
        co_await engine::NextFrame();
    }
}

engine::Routine C_UIMagician::_CreateText(C_Enum::TypeText type, std::string str) {
    if (type != C_Enum::TypeText::Mana) return nothing();
    return hud_label::gated(engine::ObjRef<C_UIMagician>(this), &C_UIMagician::isMana, textPrbMana,
                            &C_UIMagician::texts, std::move(str));
}

void C_UIMagician::FullMana(bool isFull) {
    ui_build::setShown(fullMana, isFull);
}

void C_UIMagician::TestEP(std::int32_t value, std::int32_t max) {
    if (testPlay()) ui_build::setText(epTest, std::to_string(value) + " / " + std::to_string(max));
}

void C_UIMagician::Start() {
    if (GameManager::instance) ui_build::setShown(epTest, testPlay());
}

void C_UIMagician::OnDestroy() {
    handle.kill();
}
