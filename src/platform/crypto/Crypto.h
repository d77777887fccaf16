#pragma once
// Ciphers, digests and encodings over OpenSSL's libcrypto. Keys and passwords are never
// logged. Decryption and decoding return nullopt for input they cannot undo (wrong length,
// bad padding, a wrong key that shows as bad padding, invalid Base64): never partial or
// garbage output. A key of the wrong size is a programmer error: it asserts and the call
// fails (an empty cipher text, or nullopt). All functions are safe on any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// AES-256 in CBC mode with PKCS#7 padding. key: 32 bytes; iv: 16 bytes. The cipher text is
/// the plain length rounded up to the next multiple of 16 (a whole padding block when the
/// plain length already is one, so an empty input gives 16 bytes).
Bytes aes256CbcEncrypt(ByteView plain, ByteView key, ByteView iv);
std::optional<Bytes> aes256CbcDecrypt(ByteView cipher, ByteView key, ByteView iv);

/// AES-128 in ECB mode with PKCS#7 padding. key: 16 bytes. Lengths as for CBC.
Bytes aes128EcbEncrypt(ByteView plain, ByteView key);
std::optional<Bytes> aes128EcbDecrypt(ByteView cipher, ByteView key);

/// PBKDF2 with HMAC-SHA1 (RFC 2898): length bytes derived from password and salt.
/// iterations >= 1. Cost grows linearly with iterations.
Bytes pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations, std::size_t length);

/// MD5 as 32 lower-case hexadecimal digits.
std::string md5Hex(ByteView data);
std::string md5Hex(std::string_view text);

std::array<std::uint8_t, 32> sha256(ByteView data);
std::array<std::uint8_t, 32> sha256(std::string_view text);

/// Two lower-case hexadecimal digits per byte.
std::string hexLower(ByteView data);

/// Standard Base64: "+" and "/", "=" padding, no line breaks.
std::string base64Encode(ByteView data);
std::string base64Encode(std::string_view text);
/// Strict decoding of the same form: the length a multiple of 4, only alphabet characters,
/// "=" only as one or two final characters, unused bits zero. Anything else gives nullopt.
std::optional<Bytes> base64Decode(std::string_view text);

/// A random (version 4) UUID from the system's secure generator, as 36 characters:
/// lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by "-".
std::string randomUuid();

}  // namespace engine::crypto
