#pragma once
// The board's start-up registration list, called once by the app.

/// Points the battle's board hooks (layout, show and hide, turn reset, state) at the board's
/// instance, and registers the board's templates.
void registerBoardFeatures();
