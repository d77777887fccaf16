#pragma once
// A table's text together with where it came from, for readers that trust content shipped
// with the client more than a downloaded pack. Private to the loaders.

#include <optional>
#include <string>
#include <string_view>

namespace asset_json {

struct AssetJson {
    std::string text;
    bool builtIn = false;  // read from the content folder, not from a pack
};

/// As QuickFunction::getAssetJsons, with the origin.
std::optional<AssetJson> withOrigin(std::string_view path);

}  // namespace asset_json
