#include "battle/CanvasFx.h"

#include "battle/BattleTime.h"
#include "data/M_Character.h"
#include "data/QuickFunction.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

CanvasFx* CanvasFx::instance = nullptr;

void CanvasFx::Awake() {
    if (!instance) instance = this;
    dicPos.clear();
    for (const ID2Pos& entry : lstPos) dicPos.emplace(entry.id, entry);
}

void CanvasFx::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine CanvasFx::_DarkScreen(float time) {
    return darken(this, time);
}

engine::Routine CanvasFx::_VibrateScreen(float time) {
    return shake(this, time, kVibrate);
}

engine::Routine CanvasFx::_VibrateScreen2(float time) {
    return shake(this, time, kVibrate2);
}

engine::Routine CanvasFx::_Ultimate(const M_Character& character) {
    return cutIn(this, character.team == 1, character.id);
}

bool CanvasFx::placePortrait(const std::string& kind) {
    const auto path = QuickFunction::pathWithId("Sprites/Hero", kind);
    const auto sprite = path ? QuickFunction::getAssetImages(*path) : std::nullopt;
    const auto anchor = dicPos.find(kind);
    engine::Image* portrait = heroImg.get();
    engine::Transform* parent = anchor == dicPos.end() ? nullptr : anchor->second.pos.get();
    if (!sprite || !parent || !portrait) return false;
    portrait->setSprite(*sprite);
    engine::Transform* placement = portrait->transform();
    placement->setParent(parent, false);
    placement->setLocalPosition({});
    placement->setLocalScale(anchor->second.isScale ? engine::Vec3{-1.0f, 1.0f, 1.0f}
                                                    : engine::Vec3::one());
    return true;
}

engine::Routine CanvasFx::darken(engine::ObjRef<CanvasFx> self, float time) {
    CanvasFx* canvas = self.get();
    if (!canvas) co_return;
    engine::ObjRef<engine::GameObject> layer = canvas->dark;
    if (engine::GameObject* shown = layer.get()) shown->setActive(true);
    co_await BattleTime::wait(time);
    if (engine::GameObject* shown = layer.get()) shown->setActive(false);
}

engine::Routine CanvasFx::shake(engine::ObjRef<CanvasFx> self, float time, std::string trigger) {
    co_await BattleTime::wait(time);
    CanvasFx* canvas = self.get();
    if (engine::Animator* shaker = canvas ? canvas->posHero.get() : nullptr)
        shaker->SetTrigger(trigger);
}

engine::Routine CanvasFx::cutIn(engine::ObjRef<CanvasFx> self, bool rightSide, std::string kind) {
    CanvasFx* canvas = self.get();
    if (!canvas || rightSide || !canvas->placePortrait(kind)) co_return;
    const float time = canvas->timeUlti;
    engine::ObjRef<engine::GameObject> panel = canvas->ultimate;
    if (engine::GameObject* shown = panel.get()) shown->setActive(true);
    co_await BattleTime::wait(time);
    if (engine::GameObject* shown = panel.get()) shown->setActive(false);
}
