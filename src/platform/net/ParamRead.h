#pragma once
// The strict read rule shared by ParamObject and ParamArray: which stored kinds each getter
// accepts, and the error thrown when a value is missing or of another kind. Private to net.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ParamValue.h"

namespace engine::param_read {

/// Where a read happened: a key of an object or an index of an array. Formatted only when a
/// read fails, so successful reads allocate nothing.
struct Site {
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;

    static Site ofKey(std::string_view key) { return {key, 0, false}; }
    static Site ofIndex(std::size_t index) { return {{}, index, true}; }
    std::string describe() const;
};

[[noreturn]] void fail(Site site, const ParamValue* found, std::string_view wanted);
/// As fail, for a reader that knows the found kind without holding a ParamValue.
[[noreturn]] void failKind(Site site, std::optional<ParamKind> found, std::string_view wanted);

template <class T>
using Rule = std::optional<T> (*)(const ParamValue&);

/// The value through `rule`; throws when it is absent (nullptr) or refused.
template <class T>
T readRequired(const ParamValue* value, Rule<T> rule, Site site, std::string_view wanted) {
    std::optional<T> accepted = value ? rule(*value) : std::nullopt;
    if (!accepted) fail(site, value, wanted);
    return std::move(*accepted);
}

/// As readRequired, but an absent value reads as `absent`.
template <class T>
T readOrDefault(const ParamValue* value, Rule<T> rule, Site site, std::string_view wanted,
                T absent) {
    return value ? readRequired(value, rule, site, wanted) : absent;
}

/// Never throws: nullopt when absent or refused.
template <class T>
std::optional<T> readOptional(const ParamValue* value, Rule<T> rule) {
    return value ? rule(*value) : std::nullopt;
}

std::optional<bool> asBool(const ParamValue& value);
std::optional<std::uint8_t> asByte(const ParamValue& value);
std::optional<std::int16_t> asShort(const ParamValue& value);
std::optional<std::int32_t> asInt(const ParamValue& value);
std::optional<std::int64_t> asLong(const ParamValue& value);  // int or long
std::optional<float> asFloat(const ParamValue& value);        // float, or double narrowed
std::optional<double> asDouble(const ParamValue& value);
const std::string* asText(const ParamValue& value);  // short or long text

// The typed array kind (and the wider kinds the scalar rule accepts), or a mixed array whose
// every element passes the scalar rule.
std::optional<std::vector<bool>> asBoolArray(const ParamValue& value);
std::optional<std::vector<std::uint8_t>> asByteArray(const ParamValue& value);
std::optional<std::vector<std::int16_t>> asShortArray(const ParamValue& value);
std::optional<std::vector<std::int32_t>> asIntArray(const ParamValue& value);
std::optional<std::vector<std::int64_t>> asLongArray(const ParamValue& value);
std::optional<std::vector<float>> asFloatArray(const ParamValue& value);
std::optional<std::vector<double>> asDoubleArray(const ParamValue& value);
std::optional<std::vector<std::string>> asTextArray(const ParamValue& value);

}  // namespace engine::param_read
