/*
 * Works out media lengths by walking the containers' own structure: chunks in WAV, pages in Ogg,
 * boxes in MP4. Each walk checks that a header fits before reading it, clamps claimed sizes to the
 * bytes present and moves forward at every step, so it ends. The WAV and Ogg readers count sample
 * frames, while the MP4 reader divides a duration by its timescale. readLittle and readBig check
 * no bounds; their callers must do so first.
 */
#include "platform/media/MediaFileInfo.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace engine::media {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Starts at the last byte, the most significant one: 44 AC 00 00 (hex) gives 0xAC44, which is
// 44100. The caller ensures that at + size lies within bytes, and size is at most 8.
std::uint64_t readLittle(Bytes bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::uint64_t readBig(Bytes bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

bool hasTag(Bytes bytes, std::size_t at, std::string_view tag) {
    // The position is checked before the subtraction, which would wrap for a position past the
    // end.
    return at <= bytes.size() && bytes.size() - at >= tag.size() &&
           std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

// ---- WAV ------------------------------------------------------------------------------

struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
};

}  // namespace

std::optional<AudioStreamInfo> readWavInfo(Bytes bytes) {
    if (!hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) return std::nullopt;
    std::optional<WavFormat> format;
    std::optional<std::uint64_t> dataBytes;
    std::size_t at = 12;
    // The "WAVE" test above proves that 12 bytes exist, and the checks at the end of the loop keep
    // at within the bytes, so the subtraction cannot wrap. The two chunks may come in either
    // order.
    while (bytes.size() - at >= 8 && !(format && dataBytes)) {
        const std::uint64_t size = readLittle(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        const std::uint64_t present = std::min<std::uint64_t>(size, bytes.size() - body);
        if (hasTag(bytes, at, "fmt ")) {
            // The fields read here end at byte 14 of the chunk; the basic format chunk has 16.
            if (present < 16) return std::nullopt;
            format = WavFormat{static_cast<int>(readLittle(bytes, body + 2, 2)),
                               static_cast<int>(readLittle(bytes, body + 4, 4) & 0x7fffffff),
                               static_cast<int>(readLittle(bytes, body + 12, 2))};
        } else if (hasTag(bytes, at, "data")) {
            dataBytes = present;  // a streamed or cut file claims more than it holds
        }
        // Tested before the size is added to the position. A cut data chunk ends the walk here,
        // with its present bytes already counted.
        if (size > bytes.size() - body) break;
        at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
        // An odd last chunk without its padding byte puts the position one past the end.
        if (at > bytes.size()) break;
    }
    if (!format || !dataBytes || format->channels <= 0 || format->sampleRate <= 0 ||
        format->blockAlign <= 0) {
        return std::nullopt;
    }
    // The division drops an incomplete last frame: 10 bytes with a block size of 4 are 2 frames.
    return AudioStreamInfo{
        format->sampleRate, format->channels,
        static_cast<std::int64_t>(*dataBytes / static_cast<std::uint64_t>(format->blockAlign))};
}

namespace {

// ---- Ogg --------------------------------------------------------------------------------

constexpr std::size_t kOggHeaderSize = 27;

struct OggPage {
    std::int64_t granule;
    std::uint32_t serial;
    std::size_t body;      // offset of the page's data
    std::size_t bodySize;  // as the segment table says; may run past the end of a cut file
    std::size_t next;      // offset of the next page
};

std::optional<OggPage> readOggPage(Bytes bytes, std::size_t at) {
    if (!hasTag(bytes, at, "OggS") || bytes.size() - at < kOggHeaderSize) return std::nullopt;
    // The byte at offset 26 counts the segments, and the table after the header holds one length
    // byte for each. Lengths of 255, 255 and 10 make a body of 520 bytes.
    const std::size_t segments = bytes[at + 26];
    const std::size_t body = at + kOggHeaderSize + segments;
    if (body > bytes.size()) return std::nullopt;
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) bodySize += bytes[at + kOggHeaderSize + i];
    return OggPage{static_cast<std::int64_t>(readLittle(bytes, at + 6, 8)),
                   static_cast<std::uint32_t>(readLittle(bytes, at + 14, 4)), body, bodySize,
                   body + bodySize};
}

struct OggCodec {
    int sampleRate;
    int channels;
    std::int64_t preSkip;  // Opus: frames to drop at the start
};

std::optional<OggCodec> readOggCodec(Bytes bytes, const OggPage& first) {
    const std::size_t size = std::min(first.bodySize, bytes.size() - first.body);
    const Bytes packet = bytes.subspan(first.body, size);
    if (packet.size() >= 16 && packet[0] == 1 && hasTag(packet, 1, "vorbis")) {
        return OggCodec{static_cast<int>(readLittle(packet, 12, 4) & 0x7fffffff), packet[11], 0};
    }
    if (packet.size() >= 19 && hasTag(packet, 0, "OpusHead")) {
        // Opus granule positions count at 48 kHz whatever the rate of the original input, so the
        // rate field in the header is not used.
        return OggCodec{48'000, packet[9], static_cast<std::int64_t>(readLittle(packet, 10, 2))};
    }
    return std::nullopt;
}

}  // namespace

std::optional<AudioStreamInfo> readOggInfo(Bytes bytes) {
    const std::optional<OggPage> first = readOggPage(bytes, 0);
    if (!first) return std::nullopt;
    const std::optional<OggCodec> codec = readOggCodec(bytes, *first);
    if (!codec || codec->sampleRate <= 0 || codec->channels <= 0) return std::nullopt;

    // The last complete granule position of the first stream; -1 marks pages where no packet ends.
    std::int64_t granule = 0;
    // A granule position is a running total, so the largest one gives the stream's length. Pages
    // of other serials are passed over, and the walk ends with the total so far where no further
    // page header can be read.
    for (std::optional<OggPage> page = first; page; page = readOggPage(bytes, page->next)) {
        if (page->serial == first->serial && page->granule >= 0)
            granule = std::max(granule, page->granule);
        if (page->next >= bytes.size()) break;
    }
    // With a granule of 48312 and a pre-skip of 312, 48000 frames remain, one second of Opus. A
    // total below the pre-skip gives 0.
    return AudioStreamInfo{codec->sampleRate, codec->channels,
                           std::max<std::int64_t>(0, granule - codec->preSkip)};
}

std::optional<AudioStreamInfo> readAudioInfo(Bytes bytes) {
    if (hasTag(bytes, 0, "RIFF")) return readWavInfo(bytes);
    if (hasTag(bytes, 0, "OggS")) return readOggInfo(bytes);
    return std::nullopt;
}

namespace {

// ---- MP4 --------------------------------------------------------------------------------

struct Box {
    std::size_t body;
    std::size_t end;  // clamped to the bytes present
};

// The first box of that type among the siblings in [at, end).
std::optional<Box> findBox(Bytes bytes, std::size_t at, std::size_t end, std::string_view type) {
    // Needs at <= end on entry; boxEnd never exceeds end, so this stays true from box to box.
    while (end - at >= 8) {
        std::uint64_t size = readBig(bytes, at, 4);
        std::size_t header = 8;
        if (size == 1) {  // a 64-bit size follows the type
            if (end - at < 16) return std::nullopt;
            size = readBig(bytes, at + 8, 8);
            header = 16;
        } else if (size == 0) {  // runs to the end of the enclosing space
            size = end - at;
        }
        // A size smaller than its own header would put the end of the box before its body and
        // could leave the walk standing still.
        if (size < header) return std::nullopt;
        const std::size_t boxEnd = size > end - at ? end : at + static_cast<std::size_t>(size);
        if (hasTag(bytes, at + 4, type)) return Box{at + header, boxEnd};
        at = boxEnd;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> readMp4Duration(Bytes bytes) {
    const std::optional<Box> movie = findBox(bytes, 0, bytes.size(), "moov");
    if (!movie) return std::nullopt;
    const std::optional<Box> header = findBox(bytes, movie->body, movie->end, "mvhd");
    if (!header || header->end - header->body < 4) return std::nullopt;
    const int version = bytes[header->body];
    const std::size_t fields = header->body + 4;  // after version and flags
    std::uint64_t timescale = 0;
    std::uint64_t duration = 0;
    // Version 1 stores two 64-bit times, a 32-bit timescale and a 64-bit duration, 28 bytes in
    // all. The other layout has four 32-bit fields, 16 bytes, so its timescale sits at offset 8
    // instead of 16.
    if (version == 1) {
        if (header->end - fields < 28) return std::nullopt;
        timescale = readBig(bytes, fields + 16, 4);
        duration = readBig(bytes, fields + 20, 8);
    } else {
        if (header->end - fields < 16) return std::nullopt;
        timescale = readBig(bytes, fields + 8, 4);
        duration = readBig(bytes, fields + 12, 4);
        if (duration == 0xffffffffu) return std::nullopt;  // "unknown"
    }
    // A timescale of 0 cannot be divided by, and all ones is the 64-bit form of an unknown
    // duration.
    if (timescale == 0 || duration == std::numeric_limits<std::uint64_t>::max())
        return std::nullopt;
    // The duration is in timescale units: 5500 at a timescale of 1000 is 5.5 seconds.
    return static_cast<double>(duration) / static_cast<double>(timescale);
}

}  // namespace engine::media
