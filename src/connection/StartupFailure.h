#pragma once
// The answer to a start-up or login step that failed: the connection dialog ("ERR_C4") whose
// OK reloads "StartScenes" and asks for the remote values again, so the start runs anew
// instead of stopping with nothing on screen.

void showStartupFailure();
