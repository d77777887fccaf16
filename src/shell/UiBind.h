#pragma once
// Binding a button of a widget tree built in code to a method of a component on it.

#include "platform/core/ObjRef.h"
#include "platform/ui/Button.h"

namespace ui_build {

/// A tap on the button runs the method while its target lives; returns the button.
template <class Target, class Method>
engine::Button* bindTap(engine::Button* button, Target* target, Method method) {
    const engine::ObjRef<Target> self(target);
    button->onClick().add([self, method] {
        if (Target* shown = self.get()) (shown->*method)();
    });
    return button;
}

}  // namespace ui_build
