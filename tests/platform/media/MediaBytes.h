/*
 * Assembles complete files in memory by appending fields to a byte vector, so a test can spoil one
 * field and leave the rest well formed. WAV and Ogg fields are written low byte first and MP4
 * fields high byte first, as the formats require. Nested pieces are built from the inside out, a
 * packet before its page and a box before its parent, because the sizes in front depend on what
 * they enclose. The Ogg and MP4 payloads are filler that only a header reader can accept.
 */
#pragma once
// Builders of small media files for the tests: a PCM WAV, Ogg streams made of bare pages and
// MP4 box trees, with the fields the header readers look at.

#include <cstdint>
#include <string_view>
#include <vector>

namespace media_bytes {

using Bytes = std::vector<std::uint8_t>;

// Appends the lowest `size` bytes: 0x1234 in two bytes gives 34 12. Higher bits are dropped
// silently, and size must not exceed 8, the width of the shifted value.
inline void putLittle(Bytes& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Counts down so that the highest byte goes first: 0x1234 in two bytes gives 12 34.
inline void putBig(Bytes& out, std::uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Writes the bare characters without length or terminator, so the trailing space of "fmt "
// matters.
inline void putTag(Bytes& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// The defaults describe one second of sound: 8000 frames of one 2-byte sample.
struct WavSpec {
    int sampleRate = 8000;
    int channels = 1;
    int bitsPerSample = 16;
    std::uint32_t frames = 8000;
    std::uint32_t claimedDataBytes = 0;  // 0: the real size
    std::uint32_t oddChunkBytes = 0;     // a padded "LIST" chunk of this size before "data"
};

// By default 44 bytes of headers come before 16000 bytes of samples. Tests patch bytes by their
// offset, such as the block align at 32, so moving a field breaks them.
inline Bytes wav(const WavSpec& spec) {
    const std::uint32_t blockAlign =
        static_cast<std::uint32_t>(spec.channels * spec.bitsPerSample / 8);
    const std::uint32_t dataBytes = spec.frames * blockAlign;
    Bytes out;
    putTag(out, "RIFF");
    putLittle(out, 0, 4);  // patched below
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);
    putLittle(out, static_cast<std::uint64_t>(spec.channels), 2);
    putLittle(out, static_cast<std::uint64_t>(spec.sampleRate), 4);
    putLittle(out, static_cast<std::uint64_t>(spec.sampleRate) * blockAlign, 4);
    putLittle(out, blockAlign, 2);
    putLittle(out, static_cast<std::uint64_t>(spec.bitsPerSample), 2);
    if (spec.oddChunkBytes > 0) {
        putTag(out, "LIST");
        putLittle(out, spec.oddChunkBytes, 4);
        // The size field keeps the odd number while the body is rounded up to an even one: 5 is
        // written, 6 bytes follow.
        out.insert(out.end(), spec.oddChunkBytes + (spec.oddChunkBytes & 1), 0x41);
    }
    putTag(out, "data");
    putLittle(out, spec.claimedDataBytes ? spec.claimedDataBytes : dataBytes, 4);
    out.insert(out.end(), dataBytes, 0);
    // Leaves out the tag and the size field themselves, 16044 - 8 = 16036 by default. It follows
    // the real length even when the data chunk claims another.
    const std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
    return out;
}

// The body is laced as one packet and may have at most 65024 bytes, because the number of lacing
// values has to fit in one byte. A granule of -1 is stored as eight 0xff bytes.
inline void oggPage(Bytes& out, std::int64_t granule, std::uint32_t serial, const Bytes& body) {
    putTag(out, "OggS");
    out.push_back(0);
    out.push_back(0);
    putLittle(out, static_cast<std::uint64_t>(granule), 8);
    putLittle(out, serial, 4);
    putLittle(out, 0, 4);  // sequence
    putLittle(out, 0, 4);  // checksum: the reader does not verify it
    std::vector<std::uint8_t> lacing;
    std::size_t left = body.size();
    // Uses >= because a packet is closed by a value below 255: 300 bytes give 255, 45, while 255
    // bytes give 255, 0 and an empty body gives 0.
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    out.push_back(static_cast<std::uint8_t>(lacing.size()));
    out.insert(out.end(), lacing.begin(), lacing.end());
    out.insert(out.end(), body.begin(), body.end());
}

inline Bytes vorbisIdHeader(int sampleRate, int channels) {
    Bytes packet{1};
    putTag(packet, "vorbis");
    putLittle(packet, 0, 4);
    packet.push_back(static_cast<std::uint8_t>(channels));
    putLittle(packet, static_cast<std::uint64_t>(sampleRate), 4);
    for (int i = 0; i < 3; ++i) putLittle(packet, 0, 4);  // bitrates
    packet.push_back(0xb8);
    packet.push_back(1);
    return packet;
}

inline Bytes opusHead(int channels, int preSkip) {
    Bytes packet;
    putTag(packet, "OpusHead");
    packet.push_back(1);
    packet.push_back(static_cast<std::uint8_t>(channels));
    // Samples to drop from the start of the stream; a reader has to take them off the last granule
    // to get the length.
    putLittle(packet, static_cast<std::uint64_t>(preSkip), 2);
    putLittle(packet, 48'000, 4);
    putLittle(packet, 0, 3);
    return packet;
}

/// A Vorbis stream whose last audio page ends at `frames`, with pages of 300 filler bytes.
inline Bytes oggVorbis(int sampleRate, int channels, std::int64_t frames, int audioPages = 3) {
    Bytes out;
    oggPage(out, 0, 7, vorbisIdHeader(sampleRate, channels));
    for (int page = 1; page <= audioPages; ++page) {
        // Multiplying before dividing puts the last page exactly on `frames`: 8000 over 4 pages
        // gives 2000, 4000, 6000, 8000.
        oggPage(out, frames * page / audioPages, 7, Bytes(300, 0x55));
    }
    return out;
}

inline Bytes box(std::string_view type, const Bytes& body) {
    Bytes out;
    // The size counts the 8 header bytes too, so a body of 10 is written as 18.
    putBig(out, body.size() + 8, 4);
    putTag(out, type);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes mvhd(int version, std::uint32_t timescale, std::uint64_t duration) {
    Bytes body{static_cast<std::uint8_t>(version), 0, 0, 0};
    // Version 1 widens the two dates and the duration to 8 bytes; the timescale stays at 4.
    const int wide = version == 1 ? 8 : 4;
    putBig(body, 0, wide);  // creation
    putBig(body, 0, wide);  // modification
    putBig(body, timescale, 4);
    putBig(body, duration, wide);
    putBig(body, 0x00010000, 4);  // rate
    body.insert(body.end(), 76, 0);
    return box("mvhd", body);
}

inline Bytes mp4(const Bytes& movieHeader) {
    Bytes out = box("ftyp", Bytes{'i', 's', 'o', 'm', 0, 0, 2, 0});
    // Put in front of the movie header inside "moov", so a reader must skip a sibling box to reach
    // it.
    const Bytes free = box("free", Bytes(10, 0));
    Bytes moovBody = free;
    moovBody.insert(moovBody.end(), movieHeader.begin(), movieHeader.end());
    const Bytes moov = box("moov", moovBody);
    out.insert(out.end(), moov.begin(), moov.end());
    return out;
}

}  // namespace media_bytes
