#pragma once
// The shell's start-up registration list: its scenes and the connection hooks it serves.
// Called before the connection's own registration, which only adds stand-ins for scenes no
// one registered.

/// Registers the home scene "HomeGame".
void registerShellScenes();
/// Fills the ConnectionHooks the shell serves.
void registerShellFeatures();
