#pragma once
// The client's life: settings folders, the front end, the frame services, the first scene,
// then the paced main loop until the window closes, the frame or time limit is reached or the
// input script is done.

#include "ClientOptions.h"

/// The process exit code: 0 after a normal end, 1 when start-up failed, 3 when the input
/// script failed or the run ended before it did (the reason printed).
int runClient(const ClientOptions& options);
