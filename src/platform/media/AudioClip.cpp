#include "platform/media/AudioClip.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/media/MediaContent.h"
#include "platform/media/MediaManifest.h"
#include "platform/storage/Files.h"
#include "platform/storage/SafePath.h"

namespace engine {
namespace {

std::string lastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

AudioClip::AudioClip(std::string path, media::AudioStreamInfo info, std::vector<std::uint8_t> bytes)
    : path_(std::move(path)), name_(lastComponent(path_)), info_(info), bytes_(std::move(bytes)) {}

std::shared_ptr<const AudioClip> AudioClip::fromFileBytes(std::string path,
                                                          std::vector<std::uint8_t> bytes) {
    std::optional<media::AudioStreamInfo> info = media::readAudioInfo(bytes);
    if (!info) {
        log::error("audio clip ", path, ": not a readable WAV or Ogg file; length 0");
        info = media::AudioStreamInfo{};
    }
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(path), *info, std::move(bytes)));
}

std::shared_ptr<const AudioClip> AudioClip::fromLength(std::string path, double seconds,
                                                       int sampleRate, int channels) {
    media::AudioStreamInfo info;
    if (std::isfinite(seconds) && seconds > 0.0 && sampleRate > 0 && channels > 0) {
        info = {sampleRate, channels,
                static_cast<std::int64_t>(std::llround(seconds * sampleRate))};
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(path), info, {}));
}

std::shared_ptr<const AudioClip> loadAudioClip(std::string_view path) {
    const std::filesystem::path& root = media::contentFolder();
    for (const char* extension : {".ogg", ".wav"}) {
        const auto file =
            storage::resolveUnder(root, std::string(path) + extension, storage::Kind::RelativePath);
        if (!file) return nullptr;  // logged: a name that would leave the folder
        std::error_code error;
        if (!std::filesystem::is_regular_file(*file, error)) continue;
        auto bytes = files::readBytes(*file);
        DATA_FAIL_IF(!bytes, nullptr, "audio clip ", path, ": ", bytes.error);
        return AudioClip::fromFileBytes(std::string(path), std::move(*bytes.value));
    }
    if (const auto entry = media::findManifestEntry("Sounds/manifest.json", "clips", path)) {
        return AudioClip::fromLength(std::string(path), entry->length, entry->frequency,
                                     entry->channels);
    }
    log::error("audio clip ", path, " not found");
    return nullptr;
}

}  // namespace engine
