#pragma once
// The board's start-up registration list, called once by the app.

/// Points the battle's board hooks (layout, show and hide, turn reset, state) at the board's
/// instance, registers the board's templates (the older board's gems among them) and the
/// timed mission puzzle's screen and hooks.
void registerBoardFeatures();
