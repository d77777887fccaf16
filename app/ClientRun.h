#pragma once
// The client's life: settings folders, the front end, the frame services, the first scene,
// then the paced main loop until the window closes or the frame or time limit is reached.

#include "ClientOptions.h"

/// The process exit code: 0 after a normal end, 1 when start-up failed (the reason printed).
int runClient(const ClientOptions& options);
