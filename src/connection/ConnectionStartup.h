#pragma once
// The start-up registration list of this folder: the scenes of the road from launch to the
// home screen and the connection's hooks and reply handler. Call once at start-up (and again
// after the engine is reset).

/// "StartScenes" (with the persistent managers), "LoginScene", "LoadingScene", and a bare
/// "HomeGame" while no home scene is registered.
void registerConnectionScenes();
/// Login sender, login-API reconnect and remote-values hooks; the "user" and "notify" reply
/// handlers; the content-mirror path of the start-up controller; the account screens'
/// templates (settings, language, support, community); the profile and honour screens.
void registerConnectionFeatures();
/// Fills the DataHooks the connection serves: the opened asset packs, the game-server
/// requests, the test servers' developer log switch and the screen-view analytics.
void registerConnectionDataHooks();
