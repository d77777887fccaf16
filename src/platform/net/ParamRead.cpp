/*
 * Decides whether one stored value may be read as a requested type, and raises the error when a
 * read is refused. The conversions report a kind mismatch by nullopt, or nullptr for text, and the
 * header's templates turn that into an exception or pass it on. Mixed arrays go element by element
 * through the scalar rule, so widening a scalar rule also widens its mixed-array read. Typed
 * arrays are matched separately, by the source kinds listed for typedOrMixed, and that list has to
 * be kept in step with the scalar rule.
 */
#include "platform/net/ParamRead.h"

#include "platform/net/ParamObject.h"

namespace engine::param_read {
namespace {

template <class T>
std::optional<T> exactly(const ParamValue& value) {
    const T* held = value.getIf<T>();
    return held ? std::optional<T>(*held) : std::nullopt;
}

/// Every element of a mixed array through the scalar rule, or nullopt at the first refusal.
template <class T, class ElementRule>
std::optional<std::vector<T>> fromMixed(const ParamArray& array, ElementRule rule) {
    std::vector<T> out;
    out.reserve(array.size());
    for (const ParamValue& element : array.values()) {
        auto accepted = rule(element);
        // One refused element refuses the whole array: JSON [1, 2.5] holds an int and a double, so
        // asIntArray gives nullopt. An empty mixed array passes for every element type.
        if (!accepted) return std::nullopt;
        out.push_back(std::move(*accepted));
    }
    return out;
}

/// The first of the typed array kinds `Sources` that the value holds, converted to T.
template <class T, class... Sources, class ElementRule>
std::optional<std::vector<T>> typedOrMixed(const ParamValue& value, ElementRule rule) {
    std::optional<std::vector<T>> out;
    // A value holds one kind, so at most one source matches. The range constructor converts
    // element by element; an empty typed array still sets out, so it counts as accepted.
    const auto tryKind = [&](const auto* held) {
        if (!out && held) out.emplace(held->begin(), held->end());
    };
    (tryKind(value.getIf<ParamVector<Sources>>()), ...);
    if (!out) {
        if (const ParamArray* array = value.array()) out = fromMixed<T>(*array, rule);
    }
    return out;
}

std::optional<std::string> asTextCopy(const ParamValue& value) {
    const std::string* text = asText(value);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

std::string Site::describe() const {
    if (isIndex) return "[" + std::to_string(index) + "]";
    return "\"" + std::string(key) + "\"";
}

// An absent value is reported as "found nothing", a stored null as "found null".
void fail(Site site, const ParamValue* found, std::string_view wanted) {
    failKind(site, found ? std::optional<ParamKind>(found->kind()) : std::nullopt, wanted);
}

void failKind(Site site, std::optional<ParamKind> found, std::string_view wanted) {
    throw ParamReadError(site.describe(), found, wanted);
}

std::optional<bool> asBool(const ParamValue& value) {
    return exactly<bool>(value);
}
std::optional<std::uint8_t> asByte(const ParamValue& value) {
    return exactly<std::uint8_t>(value);
}
std::optional<std::int16_t> asShort(const ParamValue& value) {
    return exactly<std::int16_t>(value);
}
std::optional<std::int32_t> asInt(const ParamValue& value) {
    return exactly<std::int32_t>(value);
}
std::optional<double> asDouble(const ParamValue& value) {
    return exactly<double>(value);
}

// Widening goes one way: JSON 5 is stored as an int and reads as a long, but 3000000000 is stored
// as a long and asInt refuses it.
std::optional<std::int64_t> asLong(const ParamValue& value) {
    if (const auto* held = value.getIf<std::int32_t>()) return *held;
    return exactly<std::int64_t>(value);
}

// Narrowing can round: a stored double 16777217.0 reads as 16777216.0f.
std::optional<float> asFloat(const ParamValue& value) {
    if (const auto* held = value.getIf<double>()) return static_cast<float>(*held);
    return exactly<float>(value);
}

// Points into the value, so it lasts only while that value is unchanged.
const std::string* asText(const ParamValue& value) {
    if (const auto* held = value.getIf<LongText>()) return &held->text;
    return value.getIf<std::string>();
}

std::optional<std::vector<bool>> asBoolArray(const ParamValue& value) {
    return typedOrMixed<bool, bool>(value, asBool);
}
std::optional<std::vector<std::uint8_t>> asByteArray(const ParamValue& value) {
    return typedOrMixed<std::uint8_t, std::uint8_t>(value, asByte);
}
std::optional<std::vector<std::int16_t>> asShortArray(const ParamValue& value) {
    return typedOrMixed<std::int16_t, std::int16_t>(value, asShort);
}
std::optional<std::vector<std::int32_t>> asIntArray(const ParamValue& value) {
    return typedOrMixed<std::int32_t, std::int32_t>(value, asInt);
}
std::optional<std::vector<std::int64_t>> asLongArray(const ParamValue& value) {
    return typedOrMixed<std::int64_t, std::int64_t, std::int32_t>(value, asLong);
}
std::optional<std::vector<float>> asFloatArray(const ParamValue& value) {
    return typedOrMixed<float, float, double>(value, asFloat);
}
std::optional<std::vector<double>> asDoubleArray(const ParamValue& value) {
    return typedOrMixed<double, double>(value, asDouble);
}
std::optional<std::vector<std::string>> asTextArray(const ParamValue& value) {
    return typedOrMixed<std::string, std::string>(value, asTextCopy);
}

}  // namespace engine::param_read
