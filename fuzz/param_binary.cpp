// Feeds arbitrary bytes to the parameter-object wire decoder. Decoding must never crash, and
// whatever it accepts must re-encode to exactly the same bytes (the form is canonical).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/ParamObject.h"

namespace {

template <class Root>
void checkRoundTrip(std::span<const std::uint8_t> input) {
    const auto decoded = Root::readBinary(input);
    if (!decoded) return;
    std::vector<std::uint8_t> encoded;
    decoded->writeBinary(encoded);
    if (encoded.size() != input.size() ||
        !std::equal(encoded.begin(), encoded.end(), input.begin())) {
        __builtin_trap();
    }
    (void)decoded->dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    checkRoundTrip<engine::ParamObject>(input);
    checkRoundTrip<engine::ParamArray>(input);
    return 0;
}
