// Feeds untrusted bytes to the media header readers (WAV, Ogg, MP4): none may read outside
// the bytes, and what they report must be a usable length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/media/MediaFileInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (const auto& info : {engine::media::readWavInfo(bytes), engine::media::readOggInfo(bytes),
                             engine::media::readAudioInfo(bytes)}) {
        if (info && (info->sampleRate <= 0 || info->channels <= 0 || info->frames < 0))
            std::abort();
    }
    if (const auto seconds = engine::media::readMp4Duration(bytes); seconds && !(*seconds >= 0.0))
        std::abort();
    return 0;
}
