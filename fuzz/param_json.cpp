// Feeds arbitrary text to the parameter-object JSON reader, plain and annotated. Parsing must
// never crash, and whatever it accepts must write back to a text that parses to an equal
// object (JSON keeps every kind the plain typing rule produces).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/net/ParamObject.h"

namespace {

template <class Root>
void checkRoundTrip(std::string_view text) {
    const auto parsed = Root::fromJson(text);
    if (parsed) {
        const auto again = Root::fromJson(parsed->toJson());
        if (!again || !(*again == *parsed)) __builtin_trap();
    }
    if (const auto annotated = Root::fromAnnotatedJson(text)) {
        (void)annotated->toJson();
        (void)annotated->dump();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkRoundTrip<engine::ParamObject>(text);
    checkRoundTrip<engine::ParamArray>(text);
    return 0;
}
