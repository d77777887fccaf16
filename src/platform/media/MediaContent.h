#pragma once
// Where media come from: the folder of built-in resources (content/ in the source tree, the
// app's resource folder in a build). Clips are looked up below it by resource path, and the
// manifests that give lengths of media not shipped as files sit at "Sounds/manifest.json"
// and "Videos/manifest.json" below it. Main thread only.

#include <filesystem>
#include <string_view>

namespace engine::media {

/// Default "content" (relative to the working folder). Changing it drops the cached manifests.
void setContentFolder(std::filesystem::path folder);
const std::filesystem::path& contentFolder();

/// Whether "Videos/manifest.json" lists the video file (a name such as "SS0001.mp4"): a
/// built-in video not shipped as a file.
bool videoManifestLists(std::string_view fileName);

}  // namespace engine::media
