#pragma once
// The event and invite handler, the exchange's row and money hook and the Christmas event
// board (the event banner and the day card are the shop's).

void registerEventFeatures();
