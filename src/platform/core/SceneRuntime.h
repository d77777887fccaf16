#pragma once
// Private to the core: what the object world and the frame loop need of the scene manager.

namespace engine::scenes {

/// The scene that new root objects join: the one being built, else the active one.
int handleForNewRoots();
/// The scene of objects kept across single loads.
int persistentHandle();
/// Frame step 11.
void applyPendingRequests();
/// Forgets registered scenes and requests and starts again with one empty active scene.
void reset();

}  // namespace engine::scenes
