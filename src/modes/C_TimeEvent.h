#pragma once
// The card of one timed event: its record and its countdown label. This holds what the
// label reads (the record and whether the card counts down); the card's screen is built with
// the event list.

#include "modes/M_TimeEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class C_TextTime;

class C_TimeEvent : public engine::Behaviour {
public:
    M_TimeEvent timeE;
    engine::ObjRef<C_TextTime> txtTimeE;

    /// Counts down: running, or waiting to open with no whole day left.
    bool isCDT() const;
};
