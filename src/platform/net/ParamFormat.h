#pragma once
// Text output shared by the JSON writer and the dump: quoted strings and numbers in the forms
// that read back to the same value and kind. Private to net.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::param_format {

/// A JSON string literal: quotes, backslashes and control characters escaped, other bytes
/// copied as they are.
void appendQuoted(std::string& out, std::string_view text);
void appendInteger(std::string& out, std::int64_t value);
/// Shortest text that reads back to the same value, with ".0" added to an integral value so
/// it reads back as a real. Returns false (appending nothing) for NaN and infinities.
bool appendReal(std::string& out, double value);
bool appendReal(std::string& out, float value);

}  // namespace engine::param_format
