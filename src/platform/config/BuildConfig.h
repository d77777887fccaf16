#pragma once
// Build settings: switches, key material, SDK ids and page addresses, kept as JSON files in
// the config folder (config/ in the repository; `--config DIR` for the client). Each file is
// read once, on first use, into a parameter object. Values are never logged: key material
// lives here precisely so that it is not in source or logs.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/net/ParamObject.h"

namespace engine::config {

/// Chooses the config folder (main thread, at start-up, before the first read). Forgets what
/// was read from the previous folder.
void setFolder(const std::filesystem::path& folder);
const std::filesystem::path& folder();

/// The settings of config/<name>.json; an empty object (and one logged error) when the file
/// is missing or unreadable. `name` is a plain name chosen by code, never outside input.
const ParamObject& file(std::string_view name);

/// One text setting, or `fallback` (with a logged error naming file and key, not the value)
/// when it is absent or not text.
std::string text(std::string_view fileName, std::string_view key, std::string_view fallback = {});
bool flag(std::string_view fileName, std::string_view key, bool fallback = false);
int integer(std::string_view fileName, std::string_view key, int fallback = 0);

/// Replaces a file's settings in memory (tests).
void replaceForTests(std::string_view name, ParamObject settings);
void reset();

}  // namespace engine::config
