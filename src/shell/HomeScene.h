#pragma once
// The home scene "HomeGame" built in code: the home root (home town and adventure map, the
// parent of feature screens, the header canvas, the hero circle and the blacksmith) carrying
// the screen router and the home controller, and the hidden battle view. Laid out on a
// 1280 x 720 canvas.

/// Builds the scene's objects into the scene being loaded (the scene builder of "HomeGame").
void buildHomeScene();
