#pragma once
// Whether a sprite is there to be looked up (known to the catalog, a built-in file or listed
// in a pack), asked without loading or logging: for art that may not ship. Main thread only.

#include <string_view>

namespace asset_presence {

bool hasImage(std::string_view path);

}  // namespace asset_presence
