#pragma once
// The cipher of the settings file: AES-256 in CBC mode with PKCS#7 padding under a key and
// vector derived by PBKDF2 with HMAC-SHA1 (1000 rounds) from a pass phrase and a 13-byte
// salt: the first 32 derived bytes are the key, the next 16 the vector. Both secrets are build
// settings (config/settings_file.json: "pass_phrase", "salt"), never in source or logs. The
// derived bytes are wiped when the object goes. Safe to use from any one thread.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/crypto/Crypto.h"

class Cryptography {
public:
    static constexpr std::size_t kSaltBytes = 13;
    static constexpr int kRounds = 1000;

    Cryptography(std::string_view passPhrase, engine::crypto::ByteView salt);
    ~Cryptography();
    Cryptography(const Cryptography&) = delete;
    Cryptography& operator=(const Cryptography&) = delete;

    /// From the build settings; nothing (logged, without the values) when they are missing
    /// or the salt is not 13 bytes. Derived once for the same settings: every read and write
    /// of the settings file asks for it, and a derivation costs its 1000 rounds.
    static std::shared_ptr<const Cryptography> fromBuildSettings();

    /// An empty input comes back unchanged; otherwise the whole input in one CBC pass.
    engine::crypto::Bytes Encrypt(engine::crypto::ByteView plainText) const;
    /// An empty input comes back unchanged; nothing for input that does not decipher.
    std::optional<engine::crypto::Bytes> Decrypt(engine::crypto::ByteView cipherText) const;

private:
    std::array<std::uint8_t, 32> key_{};
    std::array<std::uint8_t, 16> iv_{};
};
