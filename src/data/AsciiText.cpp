#include "data/AsciiText.h"

namespace ascii_text {

std::vector<std::uint8_t> encode(std::string_view utf8) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80)
            bytes.push_back(byte);
        else if (byte >= 0xF0)
            bytes.insert(bytes.end(), {'?', '?'});
        else if (byte >= 0xC0)
            bytes.push_back('?');
        // continuation bytes belong to the character already replaced
    }
    return bytes;
}

std::string decode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes)
        text.push_back(byte < 0x80 ? static_cast<char>(byte) : '?');
    return text;
}

}  // namespace ascii_text
