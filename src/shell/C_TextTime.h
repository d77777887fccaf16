#pragma once
// An event card's countdown label: shown only while the card counts down, reading the term
// "LB_EventEndIn" (running) or "LB_AvailableIn" (waiting) + ": " + the time left in long units,
// in green. The card binds it and refreshes it at each tick; it also refreshes when shown.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class C_TimeEvent;
namespace engine {
class Text;
}

class C_TextTime : public engine::Behaviour {
public:
    engine::ObjRef<C_TimeEvent> CtimeE;
    engine::ObjRef<engine::Text> text;

    void set(C_TimeEvent* event);
    void UpdateText();

protected:
    void Awake() override;
    void OnEnable() override;
};
