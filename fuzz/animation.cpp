// The animation timing data comes with downloaded content: whatever the text, the library
// keeps what reads and logs the rest, and every lookup gives a definition or a safe empty one.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AnimationLibrary library;
    (void)library.load({{"fuzz", std::string(reinterpret_cast<const char*>(data), size)}});
    (void)library.clip("idle");
    (void)library.controller("hero");
    (void)library.skeleton("hero");
    return 0;
}
