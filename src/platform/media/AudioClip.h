#pragma once
// Audio clips by resource path, with a known length. loadAudioClip("Sounds/Soundtracks/03")
// reads the file <content>/Sounds/Soundtracks/03.ogg (or .wav) and takes the length from its
// header; without such a file it takes the length from the entry of that path in
// <content>/Sounds/manifest.json:
//   {"clips": [{"path": "Sounds/Soundtracks/03", "length": 95.8, "frequency": 44100, "channels":
//   2}]}
// ("frequency" and "channels" optional). A clip is immutable and shared; the caller caches.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/MediaFileInfo.h"

namespace engine {

class AudioClip {
public:
    /// A clip of an encoded file's bytes (WAV or Ogg). Bytes whose header cannot be read are
    /// logged and give a clip of length 0, which no source can play.
    static std::shared_ptr<const AudioClip> fromFileBytes(std::string path,
                                                          std::vector<std::uint8_t> bytes);
    /// A clip known only by its length (a manifest entry, a test); it plays silence.
    static std::shared_ptr<const AudioClip> fromLength(std::string path, double seconds,
                                                       int sampleRate = 44'100, int channels = 2);

    const std::string& name() const { return name_; }  // the last path component: "03"
    const std::string& path() const { return path_; }  // as asked: "Sounds/Soundtracks/03"
    float length() const { return static_cast<float>(info_.seconds()); }
    int frequency() const { return info_.sampleRate; }
    int channels() const { return info_.channels; }
    std::int64_t samples() const { return info_.frames; }
    /// Has frames to play.
    bool playable() const { return info_.frames > 0 && info_.sampleRate > 0; }
    /// The encoded file; empty for a clip known only by its length.
    std::span<const std::uint8_t> fileBytes() const { return bytes_; }

private:
    AudioClip(std::string path, media::AudioStreamInfo info, std::vector<std::uint8_t> bytes);

    std::string path_;
    std::string name_;
    media::AudioStreamInfo info_;
    std::vector<std::uint8_t> bytes_;
};

/// The clip at a resource path, as described above; nullptr (logged) when neither a file nor
/// a manifest entry has it, or when the path is not a plain relative path inside the folder.
std::shared_ptr<const AudioClip> loadAudioClip(std::string_view path);

}  // namespace engine
