/*
 * Turns strings, integers and reals into JSON text at the end of a string the caller owns. Numbers
 * are first written to a stack buffer and then appended, and both real overloads share one
 * template, so a float gets the shortest digits for a float and not those of a widened double. No
 * state is kept between calls.
 */
#include "platform/net/ParamFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine::param_format {
namespace {

template <class Real>
bool appendShortestReal(std::string& out, Real value) {
    if (!std::isfinite(value)) return false;
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    out += text;
    // to_chars writes 2.0 as "2", so ".0" is added; 1e+30 has an exponent and stays as it is.
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
    return true;
}

}  // namespace

void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendInteger(std::string& out, std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
    // room.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

bool appendReal(std::string& out, double value) {
    return appendShortestReal(out, value);
}
bool appendReal(std::string& out, float value) {
    return appendShortestReal(out, value);
}

}  // namespace engine::param_format
