#pragma once
// The battle's start-up registration list, called once by the app.

/// Registers the "fighting" response handler and fills the connection's battle hook.
void registerBattleFeatures();
