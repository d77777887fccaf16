#pragma once
// The shell's start-up registration list: its scenes and the connection and data hooks it
// serves.
// Called before the connection's own registration, which only adds stand-ins for scenes no
// one registered.

/// Registers the home scene "HomeGame".
void registerShellScenes();
/// Fills the ConnectionHooks the shell serves, and its data hooks.
void registerShellFeatures();
/// Fills the DataHooks the shell serves: terms, notices, badges, the player's level.
void registerShellDataHooks();
