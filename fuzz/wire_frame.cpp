// Feeds arbitrary bytes to the game-server frame reader, whole and in two pieces: it must
// yield messages or fail with a reason, never crash, and every decoded message must encode
// back to a frame that decodes to the same message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/WireProtocol.h"

namespace wire = engine::wire;

namespace {

void checkRoundTrip(const wire::Message& message) {
    wire::Bytes frame;
    if (!wire::encode(message, frame, nullptr, 1u << 16)) std::abort();
    wire::FrameReader again(1u << 16);
    again.feed(frame);
    const auto back = again.next();
    if (!back || !(*back == message)) std::abort();
}

void drain(wire::FrameReader& reader) {
    while (auto message = reader.next()) checkRoundTrip(*message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    wire::FrameReader whole(1u << 16);
    whole.feed(bytes);
    drain(whole);

    const std::size_t split = size > 0 ? data[0] % (size + 1) : 0;
    wire::FrameReader pieces(1u << 16);
    pieces.feed(bytes.first(split));
    drain(pieces);
    pieces.feed(bytes.subspan(split));
    drain(pieces);
    if (whole.failed() != pieces.failed()) std::abort();
    return 0;
}
