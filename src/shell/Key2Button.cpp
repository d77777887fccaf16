#include "shell/Key2Button.h"

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"

void Key2Button::Update() {
    for (const K2B& entry : K2Bs) {
        if (engine::Input::getKeyDown(entry.key)) click(entry);
    }
    if (isAuto && !autoing) {
        autoing = true;
        const engine::ObjRef<Key2Button> self(this);
        engine::scheduler().start(autoCycle(self), engine::Segment::Update,
                                  [self] { return self.alive(); });
    }
}

void Key2Button::click(const K2B& entry) {
    engine::GameObject* object = entry.btn.get();
    engine::Button* button = object ? object->getComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::log::warn("key-bound entry without a button; nothing clicked");
        return;
    }
    button->onClick().invoke();
}

engine::Routine Key2Button::autoCycle(engine::ObjRef<Key2Button> self) {
    // The scheduler ends this routine once the component is gone, so `self` holds after
    // every wait; the list is read afresh each time since a click may change it.
    for (std::size_t i = 0; i < self->K2Bs.size(); ++i) {
        co_await engine::WaitForSeconds(self->K2Bs[i].time);
        if (i < self->K2Bs.size()) click(self->K2Bs[i]);
    }
    self->autoing = false;
}
