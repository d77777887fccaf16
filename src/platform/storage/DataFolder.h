#pragma once
// The app's persistent data folder: everything the client stores (settings store, settings
// file, replays, the content mirror) lives below it. The command line's --data-dir sets it
// once at start-up; otherwise it is $XDG_DATA_HOME/quorlith, or ~/.local/share/quorlith.
// Set it at start-up, before any worker starts; reading it is safe from any thread.

#include <filesystem>

namespace engine::storage {

/// Chooses the data folder; an empty path returns to the default. Relative paths are made
/// absolute against the current folder now, so a later change of folder does not move it.
void setDataFolder(const std::filesystem::path& folder);

/// The data folder, created (with its parents; the folder itself owner-only, 0700) on first
/// use; a failure to create it is logged and the path is still returned, so the writes that
/// follow report their own errors.
std::filesystem::path dataFolder();

/// Where the data folder is when nothing sets it: $XDG_DATA_HOME (when absolute, as the XDG
/// rules require) or $HOME/.local/share, joined with "quorlith"; the current folder's
/// "quorlith-data" when neither variable is usable.
std::filesystem::path defaultDataFolder();

}  // namespace engine::storage
