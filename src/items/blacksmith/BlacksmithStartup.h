#pragma once

/// The blacksmith's templates, and the bag replies and tile taps that reach its screens.
void registerBlacksmithFeatures();
