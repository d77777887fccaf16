#pragma once
// Registers the tavern's templates: the screen "Scenes/Tavern", the banner card and the
// kingdom and element boxes.

void registerTavernTemplates();
