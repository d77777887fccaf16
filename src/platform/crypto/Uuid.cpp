#include <openssl/rand.h>

#include "platform/core/Assert.h"
#include "platform/crypto/Crypto.h"

namespace engine::crypto {

std::string randomUuid() {
    std::array<std::uint8_t, 16> bytes{};
    const int ok = RAND_bytes(bytes.data(), static_cast<int>(bytes.size()));
    ENGINE_ASSERT(ok == 1, "the system's random generator failed");
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    const std::string hex = hexLower(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

}  // namespace engine::crypto
