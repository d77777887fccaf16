#pragma once
// Where configuration-table texts come from: the built-in resource <content>/Text/<path>.json
// first; when there is none, the asset pack that the pack-label table names for the path
// (<pack folder>/<label>.zip, entry "Text/<path>.json"). Main thread only.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace TableSource {

/// Default "content" (relative to the working folder).
void setContentFolder(std::filesystem::path folder);
const std::filesystem::path& contentFolder();
/// Default "packs".
void setPackFolder(std::filesystem::path folder);

/// The asset path → pack label map used for tables that are not built in.
void setPackLabels(std::map<std::string, std::string, std::less<>> labels);

/// The table's text, or nullopt when neither place holds it.
std::optional<std::string> readText(std::string_view tablePath);

}  // namespace TableSource
