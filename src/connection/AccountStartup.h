#pragma once
// This folder's registration list for the login scene, the developer server chooser, the
// server-switch panel and the social account replies. Called from the connection's own
// registration (ConnectionStartup).

/// "LoginScene"; "ChooseServer" in test builds only; the server-switch panel's and the account
/// popup's templates.
void registerAccountScenes();
/// Server-list, server-switch, account-switch and link replies to their screens and records.
void registerAccountFeatures();
