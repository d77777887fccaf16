#pragma once
// A button: click() runs the onClick listeners when the button can respond (see Selectable).
// Listeners are added with onClick().add (or addOnce for a one-shot), removed with remove or
// removeAll; changes made from inside a listener apply from the next click.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<>& onClick() { return onClick_; }

    /// A completed press (the event system calls it on pointer click). Returns whether the
    /// listeners ran.
    bool click();

private:
    Event<> onClick_;
};

}  // namespace engine
