#pragma once
// The home screen's strip of special-offer banners. One at a time: `Instance` is set when a
// strip is created and cleared when it is destroyed; callers test it first. The purchase-event
// boards hide the strip while they show. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class IAPEvent : public engine::Behaviour {
public:
    static IAPEvent* Instance;

    /// The strip's panel, shown or hidden as a whole.
    engine::ObjRef<engine::GameObject> Parent;
    /// Set once an open offer has been shown; never cleared.
    bool isExistSpEvents = false;

    /// Shows or hides the strip's panel (nothing when the panel is missing).
    void showContentBanner(bool show);

protected:
    void Awake() override;
    void OnDestroy() override;
};
