#include "data/C_Util.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"

namespace {

constexpr std::size_t kKeyBytes = 16;

// The key stays in the settings file: read on each use, never copied into a static or a log.
std::optional<std::string> cipherKey() {
    std::string key = engine::config::text("cipher", "crypt_key");
    DATA_FAIL_IF(key.size() != kKeyBytes, std::nullopt,
                 "cipher: setting crypt_key of config/cipher.json is ", key.size(),
                 " bytes long, not ", kKeyBytes);
    return key;
}

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

}  // namespace

std::string C_Util::CryptAES(std::string_view text) {
    const auto key = cipherKey();
    if (!key) return {};
    return engine::crypto::base64Encode(engine::crypto::aes128EcbEncrypt(
        engine::crypto::bytesOf(text), engine::crypto::bytesOf(*key)));
}

std::optional<std::string> C_Util::DecryptAES(std::string_view base64) {
    const auto cipherText = engine::crypto::base64Decode(base64);
    DATA_FAIL_IF(!cipherText, std::nullopt, "cipher: the text is not Base64");
    const auto key = cipherKey();
    if (!key) return std::nullopt;
    const auto plain = engine::crypto::aes128EcbDecrypt(*cipherText, engine::crypto::bytesOf(*key));
    DATA_FAIL_IF(!plain, std::nullopt, "A Cryptographic error occurred: ", cipherText->size(),
                 " cipher bytes do not decrypt to padded text");
    const std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
    return std::string(withoutByteOrderMark(text));
}
