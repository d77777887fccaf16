#pragma once
// Plugs the content mirror into the start-up controller: the controller lends its host
// address, offline flags and status display; a completed update goes on with the tables and
// the game-server connection; a failed update, or tables that do not load after it, stop the
// start there and show the start-up failure dialog, whose OK starts again.

#include "platform/core/Routine.h"

class Script_StartScenes;

class MirrorStartup {
public:
    /// Makes run() the controller's content-mirror path (start-up list).
    static void install();
    static engine::Routine run(Script_StartScenes& controller);
};
