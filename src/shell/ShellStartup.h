#pragma once
// The shell's start-up registration list: its scenes, the connection and data hooks it
// serves and the client's event system.
// Called before the connection's own registration, which only adds stand-ins for scenes no
// one registered.

/// Registers the home scene "HomeGame".
void registerShellScenes();
/// Fills the ConnectionHooks the shell serves, and its data hooks.
void registerShellFeatures();
/// Fills the DataHooks the shell serves: terms, notices, badges, the player's level.
void registerShellDataHooks();
/// The client's one event system: a persistent object, made once and kept across scene
/// changes, so that every scene takes clicks and touches through its canvases' raycasters.
/// Call before the first scene loads (and again after the engine is reset); while an event
/// system is active it makes none. The touch feedback comes with it.
void createClientEventSystem();
