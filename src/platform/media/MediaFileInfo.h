#pragma once
// What the headers of media files say about their length, without decoding them: WAV (RIFF
// "fmt " and "data" chunks), Ogg Vorbis and Ogg Opus (identification header and the last
// page's granule position), MP4 (the movie header's duration). Every reader takes untrusted
// bytes, never reads outside them and gives nullopt for anything it cannot vouch for; a
// file cut short gives the length of what is there. Pure functions, safe on any thread.

#include <cstdint>
#include <optional>
#include <span>

namespace engine::media {

struct AudioStreamInfo {
    int sampleRate = 0;       // frames per second, > 0
    int channels = 0;         // > 0
    std::int64_t frames = 0;  // sample frames, >= 0

    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0;
    }
};

std::optional<AudioStreamInfo> readWavInfo(std::span<const std::uint8_t> bytes);
std::optional<AudioStreamInfo> readOggInfo(std::span<const std::uint8_t> bytes);
/// WAV or Ogg, told apart by their signatures.
std::optional<AudioStreamInfo> readAudioInfo(std::span<const std::uint8_t> bytes);

/// Seconds of an MP4 (ISO base media) file's presentation, from "moov"/"mvhd".
std::optional<double> readMp4Duration(std::span<const std::uint8_t> bytes);

}  // namespace engine::media
