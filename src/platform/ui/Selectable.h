#pragma once
// The base of widgets that take input (buttons, toggles, sliders, input fields). A selectable
// responds only while it is active and enabled, its own interactable flag is set and every
// canvas group above allows interaction. The event system calls the widgets' input methods
// (click, drag...); each checks canRespond itself, so a call at the wrong time does nothing.

#include "platform/core/ObjRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class Selectable : public UiBehaviour {
public:
    /// Default true.
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { interactable_ = value; }
    /// Own flag and the canvas groups above.
    bool isInteractable() const;
    /// Active, enabled and interactable: input takes effect.
    bool canRespond() const;

    /// The graphic that takes touches for this widget (usually the image on the same object).
    const ObjRef<Graphic>& targetGraphic() const { return targetGraphic_; }
    void setTargetGraphic(ObjRef<Graphic> graphic) { targetGraphic_ = graphic; }

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
    ObjRef<Graphic> targetGraphic_;
};

}  // namespace engine
