#pragma once
// One timed event as its card shows it: whether it runs, is closed or waits to open, and the
// time left until it ends or opens.

#include "data/TimeSpan.h"
#include "shell/C_Enum.h"

struct M_TimeEvent {
    C_Enum::Status_DarkGate status = C_Enum::Status_DarkGate::InActive;
    /// Until the end while Active, until the opening while Waitting.
    TimeSpan time;
};
