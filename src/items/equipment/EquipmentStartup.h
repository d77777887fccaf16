#pragma once
// The hero screen's equipment panels: their templates and the bag and hero replies that
// reach them.

void registerEquipmentFeatures();
