#pragma once
// Folders of this machine that log lines name by a label: a file under the data folder reads
// "<data>/DataServer/Cache/Cache", never the machine's absolute path. The modules that own a
// folder (data, content, config) register it; the logger rewrites every line. Thread-safe.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::log {

/// Later lines write `folder` (as given and as an absolute path) as "<label>"; an empty
/// folder forgets the label.
void setShownFolder(std::string_view label, const std::filesystem::path& folder);

/// The text with every registered folder written as its label; the text itself when it names
/// none.
std::string withShownFolders(std::string_view text);

}  // namespace engine::log
