#pragma once
// The account screens of the profile panel, built in code and registered as templates:
//   "Scenes/Setting"        settings: push switches, volume sliders, terms buttons
//   "Scenes/LanguageBox"    language box (rows from "Prefabs/LanguageToggle")
//   "Scenes/Support"        support form
//   "Scenes/Community"      community popup
// The host creates each under its panel with engine::Instantiate and shows or hides it; each
// screen's own close button hides it. Also routes the 1013 and 1020 replies to the open
// screens. Call once at start-up (and again after the engine is reset).

void registerSettingsScreens();
