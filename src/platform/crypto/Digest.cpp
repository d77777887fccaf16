#include <openssl/evp.h>

#include <climits>

#include "platform/core/Assert.h"
#include "platform/crypto/Crypto.h"

namespace engine::crypto {
namespace {

template <std::size_t N>
std::array<std::uint8_t, N> digest(const EVP_MD* method, ByteView data) {
    std::array<std::uint8_t, N> out{};
    unsigned int size = 0;
    const int ok = EVP_Digest(data.data(), data.size(), out.data(), &size, method, nullptr);
    ENGINE_ASSERT(ok == 1 && size == N, "digest failed");
    return out;
}

}  // namespace

Bytes pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations, std::size_t length) {
    ENGINE_ASSERT(iterations >= 1, "PBKDF2 needs at least one iteration");
    if (iterations < 1 || length > static_cast<std::size_t>(INT_MAX) ||
        password.size() > static_cast<std::size_t>(INT_MAX) ||
        salt.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    Bytes out(length);
    const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                     salt.data(), static_cast<int>(salt.size()), iterations,
                                     EVP_sha1(), static_cast<int>(length), out.data());
    ENGINE_ASSERT(ok == 1, "PBKDF2 failed");
    return ok == 1 ? out : Bytes{};
}

std::string md5Hex(ByteView data) {
    return hexLower(digest<16>(EVP_md5(), data));
}
std::string md5Hex(std::string_view text) {
    return md5Hex(bytesOf(text));
}

std::array<std::uint8_t, 32> sha256(ByteView data) {
    return digest<32>(EVP_sha256(), data);
}
std::array<std::uint8_t, 32> sha256(std::string_view text) {
    return sha256(bytesOf(text));
}

std::string hexLower(ByteView data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (const std::uint8_t byte : data) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0f];
    }
    return out;
}

}  // namespace engine::crypto
