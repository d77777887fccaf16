#include "data/JsonRecord.h"

#include <cmath>

namespace {

std::string_view typeName(engine::JsonValue::Type type) {
    using Type = engine::JsonValue::Type;
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a bool";
        case Type::Integer:
            return "an integer";
        case Type::Real:
            return "a real";
        case Type::String:
            return "a string";
        case Type::Array:
            return "an array";
        case Type::Object:
            return "an object";
    }
    return "?";
}

}  // namespace

namespace json_record_detail {

std::string Path::describe() const {
    if (!parent) return std::string(name);
    std::string above = parent->describe();
    if (above.empty()) return std::string(name);
    return above + "." + std::string(name);
}

std::optional<std::int64_t> integralReal(double value) {
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::trunc(value) == value && value >= -kLimit && value < kLimit)
        return static_cast<std::int64_t>(value);
    return std::nullopt;
}

engine::JsonValue::Type TextSource::type() const {
    using Type = engine::JsonValue::Type;
    switch (value_.kind()) {
        case engine::ParamKind::Bool:
            return Type::Bool;
        case engine::ParamKind::Int:
        case engine::ParamKind::Long:
            return Type::Integer;
        case engine::ParamKind::Double:
            return Type::Real;
        case engine::ParamKind::Text:
        case engine::ParamKind::LongText:
            return Type::String;
        case engine::ParamKind::Array:
            return Type::Array;
        case engine::ParamKind::Object:
            return Type::Object;
        default:
            return Type::Null;
    }
}

std::optional<std::int64_t> TextSource::asInteger() const {
    if (const auto integer = value_.asInteger()) return integer;
    if (const auto real = value_.asReal()) return integralReal(*real);
    return std::nullopt;
}

std::optional<double> TextSource::asReal() const {
    if (const auto real = value_.asReal()) return real;
    if (const auto integer = value_.asInteger()) return static_cast<double>(*integer);
    return std::nullopt;
}

std::size_t TextSource::size() const {
    const auto array = value_.asArray();
    return array ? array->size() : 0;
}

std::optional<TextSource> TextSource::member(std::string_view name) const {
    if (!object_) return std::nullopt;
    const auto found = object_->findPreferringExact(name);
    return found ? std::optional<TextSource>(TextSource(*found)) : std::nullopt;
}

void refuse(const Path& path, std::string_view wanted, engine::JsonValue::Type found) {
    const std::string where = path.describe();
    throw TableError({}, "member " + (where.empty() ? std::string("(root)") : where) + ": wanted " +
                             std::string(wanted) + ", found " + std::string(typeName(found)));
}

}  // namespace json_record_detail
