#include "devserver/LoginPayload.h"

#include <fstream>
#include <sstream>

#include "platform/crypto/Crypto.h"
#include "platform/net/ParamObject.h"

namespace devserver {
namespace {

std::nullopt_t fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<LoginApiCall> decodeLoginPayload(std::string_view base64Text, std::string_view key,
                                               std::string* error) {
    if (key.size() != kLoginCipherKeyBytes) {
        return fail(error, "the login cipher key is not 16 bytes");
    }
    const auto cipherText = engine::crypto::base64Decode(base64Text);
    if (!cipherText) {
        return fail(error, "the payload is not Base64 text");
    }
    const auto plainText =
        engine::crypto::aes128EcbDecrypt(*cipherText, engine::crypto::bytesOf(key));
    if (!plainText) {
        return fail(error, "the payload does not decipher under the login key");
    }
    std::string why;
    const auto payload = engine::ParamObject::fromJson(
        std::string_view(reinterpret_cast<const char*>(plainText->data()), plainText->size()),
        &why);
    if (!payload) {
        return fail(error, "the deciphered payload is not a JSON object: " + why);
    }
    const auto credential = payload->tryGetText("tk");
    const auto type = payload->tryGetInt("type");
    if (!credential || !type) {
        return fail(error, "the payload needs a text \"tk\" and an integer \"type\"");
    }
    return LoginApiCall{std::string(*credential), *type};
}

std::optional<std::string> loadLoginCipherKey(const std::filesystem::path& file,
                                              std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail(error, "cannot read " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    const auto settings = engine::ParamObject::fromJson(text.str(), &why);
    if (!settings) {
        return fail(error, file.string() + ": " + why);
    }
    const auto key = settings->tryGetText("crypt_key");
    if (!key || key->size() != kLoginCipherKeyBytes) {
        return fail(error, file.string() + ": \"crypt_key\" must be a text of 16 bytes");
    }
    return std::string(*key);
}

}  // namespace devserver
