#pragma once
// Percent-encoding of a text for use as one URI data component (a query value): every byte
// outside the RFC 3986 unreserved set (letters, digits, "-", "_", ".", "~") becomes "%XX" with
// upper-case hex, so "+", "/" and "=" of Base64 text are encoded too. UTF-8 is encoded byte by
// byte.

#include <string>
#include <string_view>

namespace engine {

std::string uriEscapeDataString(std::string_view text);

}  // namespace engine
