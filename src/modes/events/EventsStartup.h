#pragma once
// The event and invite handler, the exchange's row and money hook, the event banner and the
// Christmas event board.

void registerEventFeatures();
