#pragma once
// The ASCII form the settings and enciphered files use: every character outside ASCII becomes
// "?" (one per UTF-8 character; two for a character beyond the 16-bit range, as a UTF-16
// encoder counts it). Decoding turns every byte above 127 into "?".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ascii_text {

std::vector<std::uint8_t> encode(std::string_view utf8);
std::string decode(std::span<const std::uint8_t> bytes);

}  // namespace ascii_text
