#include "modes/C_TimeEvent.h"

bool C_TimeEvent::isCDT() const {
    using Status = C_Enum::Status_DarkGate;
    return timeE.status == Status::Active ||
           (timeE.status == Status::Waitting && timeE.time.days() <= 0);
}
