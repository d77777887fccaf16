#pragma once
// The login API's "data": Base64 text of the AES-128 (ECB, PKCS#7) cipher text of the JSON
// {"tk": credential, "type": login type}, under a 16-byte key that the client and the server
// share as a build setting (config/cipher.json). The query string's URI escaping is already
// undone by the HTTP layer.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/ServerState.h"

namespace devserver {

inline constexpr std::size_t kLoginCipherKeyBytes = 16;

/// The credential and login type, or nullopt with *error saying which step refused it.
std::optional<LoginApiCall> decodeLoginPayload(std::string_view base64Text, std::string_view key,
                                               std::string* error);

/// Reads the key text "crypt_key" from a JSON settings file; it must be 16 bytes long.
std::optional<std::string> loadLoginCipherKey(const std::filesystem::path& file,
                                              std::string* error);

}  // namespace devserver
