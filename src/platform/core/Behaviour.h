#pragma once
// A component with lifecycle hooks. The engine calls them in this order:
//   Awake      once, when the object is first active in the hierarchy (at creation for an
//              active object; after the whole tree for a template or scene build);
//   OnEnable   each time the behaviour becomes enabled and active in the hierarchy;
//   Start      once, before the first Update, at frame step 3 or 7;
//   Update / LateUpdate every frame while enabled and active, from the frame after Start ran;
//   OnDisable  each time it stops being enabled and active, and before OnDestroy;
//   OnDestroy  once, when the object is freed, if Awake ran.
// Changes are idempotent: enabling an enabled behaviour calls nothing. A hook that throws is
// logged with the object's name and the frame goes on.

#include <cstdint>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/CoroutineHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// OnEnable has run and OnDisable has not: enabled, awake and active in the hierarchy.
    bool isActiveAndEnabled() const { return enableCalled_ && !isDestroyFlagged(); }

    /// Engine routines owned by this behaviour: the first step runs now, inside the caller;
    /// all stop when it is disabled or flagged for destroy. Refused (logged, empty handle)
    /// unless the behaviour is active and enabled.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle) { routines_.stop(handle); }
    void StopAllCoroutines() { routines_.stopAll(); }

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Lifecycle;
    template <class T>
    friend void noteFrameHooks(T& behaviour);

    /// True when no class between T and Behaviour declares the hook (or it is out of reach,
    /// which only a declaration below Behaviour makes it).
    template <class T>
    static constexpr bool inheritsUpdate = requires {
        requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    };
    template <class T>
    static constexpr bool inheritsLateUpdate = requires {
        requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    };

    // The frame passes skip a behaviour whose type has no Update or LateUpdate of its own;
    // a behaviour not made by addComponent runs both.
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool inStartQueue_ = false;
    std::uint32_t passIndex_ = 0;  // position in the engine's behaviour list
    CoroutineHost routines_;
};

template <class T>
void noteFrameHooks(T& behaviour) {
    Behaviour& base = behaviour;
    base.hasUpdate_ = !Behaviour::inheritsUpdate<T>;
    base.hasLateUpdate_ = !Behaviour::inheritsLateUpdate<T>;
}

}  // namespace engine
