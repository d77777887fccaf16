#pragma once
// The tutorial object built in code: the manager with its step panel, pixie box, referral and
// name panels, input blockers and the pointing hand, under a canvas of its own above the
// screens. Every object of it carries the tag "Tutorial".

inline constexpr const char* kTutorialTemplatePath = "Prefabs/Tutorial/TutorialManager";
inline constexpr const char* kTutorialHandPath = "Prefabs/Tutorial/Hand";

/// Registers the tutorial object and its hand as templates.
void registerTutorialTemplate();
