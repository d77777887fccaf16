#pragma once
// An on-off switch drawn with three objects: togL shows while off, togR and HL while on. Its
// state is what the objects show and is kept nowhere else. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class SwitchBtn : public engine::Behaviour {
public:
    /// The switch created last (nothing reads it).
    static SwitchBtn* instance;

    engine::ObjRef<engine::GameObject> togL;
    engine::ObjRef<engine::GameObject> togR;
    engine::ObjRef<engine::GameObject> HL;

    void setState(bool on);
    /// On exactly while togL is not shown.
    bool getState() const;
    /// A tap: flips the state.
    void onClick();

protected:
    void Awake() override;
    void OnDestroy() override;
};
