#include "data/Cryptography.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"

namespace {

template <std::size_t N>
void wipe(std::array<std::uint8_t, N>& bytes) {
    volatile std::uint8_t* data = bytes.data();
    for (std::size_t i = 0; i < N; ++i) data[i] = 0;
}

}  // namespace

Cryptography::Cryptography(std::string_view passPhrase, engine::crypto::ByteView salt) {
    engine::crypto::Bytes derived =
        engine::crypto::pbkdf2HmacSha1(passPhrase, salt, kRounds, key_.size() + iv_.size());
    std::copy_n(derived.begin(), key_.size(), key_.begin());
    std::copy_n(derived.begin() + static_cast<std::ptrdiff_t>(key_.size()), iv_.size(),
                iv_.begin());
    std::fill(derived.begin(), derived.end(), std::uint8_t{0});
}

Cryptography::~Cryptography() {
    wipe(key_);
    wipe(iv_);
}

std::shared_ptr<const Cryptography> Cryptography::fromBuildSettings() {
    const std::string passPhrase = engine::config::text("settings_file", "pass_phrase");
    const std::string salt = engine::config::text("settings_file", "salt");
    DATA_FAIL_IF(passPhrase.empty() || salt.size() != kSaltBytes, nullptr,
                 "settings-file key material is missing or the salt is not ", kSaltBytes, " bytes");
    static std::mutex mutex;
    static std::string derivedFrom;  // the material of `derived`, pass phrase then salt
    static std::shared_ptr<const Cryptography> derived;
    const std::string material = passPhrase + '\0' + salt;
    const std::lock_guard lock(mutex);
    if (!derived || derivedFrom != material) {
        derived = std::make_shared<const Cryptography>(passPhrase, engine::crypto::bytesOf(salt));
        derivedFrom = material;
    }
    return derived;
}

engine::crypto::Bytes Cryptography::Encrypt(engine::crypto::ByteView plainText) const {
    if (plainText.empty()) return {};
    return engine::crypto::aes256CbcEncrypt(plainText, key_, iv_);
}

std::optional<engine::crypto::Bytes> Cryptography::Decrypt(
    engine::crypto::ByteView cipherText) const {
    if (cipherText.empty()) return engine::crypto::Bytes{};
    return engine::crypto::aes256CbcDecrypt(cipherText, key_, iv_);
}
