#include "shell/C_ParticleSystemAutoDestroy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/world/ParticleSystem.h"
#include "shell/GameManager.h"

void C_ParticleSystemAutoDestroy::Awake() {
    auto* system = gameObject()->getComponent<engine::ParticleSystem>();
    ps = system;
    if (system) t = system->duration() + system->startDelay();
}

void C_ParticleSystemAutoDestroy::OnEnable() {
    if (time > 0.0f && time > t) t = time;
    const GameManager* manager = GameManager::instance;
    if (!manager) return;
    // A pooled effect shown again must not be cut short by the countdown of its last showing.
    countdown_.kill();
    const engine::ObjRef<C_ParticleSystemAutoDestroy> self(this);
    countdown_ =
        engine::scheduler().start(countdown(self, t / manager->myTimeScale),
                                  engine::Segment::Update, [self] { return self.valid(); });
}

void C_ParticleSystemAutoDestroy::OnDestroy() {
    countdown_.kill();
}

engine::Routine C_ParticleSystemAutoDestroy::countdown(
    engine::ObjRef<C_ParticleSystemAutoDestroy> self, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    C_ParticleSystemAutoDestroy* effect = self.get();
    if (!effect) co_return;
    engine::GameObject* object = effect->gameObject();
    if (effect->action == finish::Destroy)
        engine::Destroy(object);
    else if (object->activeSelf())
        object->setActive(false);
}
