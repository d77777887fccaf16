/*
 * Holds the out-of-line part of ParamKey: putting a text over 23 bytes into an owned heap buffer,
 * giving that buffer back, and printing a key.
 */
#include "platform/net/ParamKey.h"

#include <memory>
#include <ostream>

namespace engine {

void ParamKey::makeLong(std::string_view text) {
    auto owned = std::make_unique<char[]>(text.size());
    std::memcpy(owned.get(), text.data(), text.size());
    const char* pointer = owned.release();  // owned by the key from here: freeLong returns it
    const std::size_t size = text.size();
    std::memcpy(bytes_, &pointer, sizeof(pointer));
    std::memcpy(bytes_ + sizeof(pointer), &size, sizeof(size));
    bytes_[kTag] = kLongTag;
}

void ParamKey::freeLong() {
    // The temporary owner releases the buffer with delete[], matching make_unique of char[].
    std::unique_ptr<const char[]> owned(longData());
}

std::ostream& operator<<(std::ostream& out, const ParamKey& key) {
    return out << key.view();
}

}  // namespace engine
