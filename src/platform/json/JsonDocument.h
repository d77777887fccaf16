#pragma once
// A read-only JSON document tree for data read whole into record types (the whole-object
// configuration tables), where names match loosely and numbers convert to the field's type.
// Typed key-value data with strict kinds uses ParamObject instead.
//
// Lookup: member(name) tries the exact name first, then the name compared without regard to
// ASCII letter case. Members keep document order; a repeated name is refused at parse.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

class JsonValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Object };

    JsonValue() = default;
    static JsonValue ofBool(bool value);
    static JsonValue ofInteger(std::int64_t value);
    static JsonValue ofReal(double value);
    static JsonValue ofString(std::string value);
    static JsonValue ofArray(std::vector<JsonValue> elements);
    static JsonValue ofObject(std::vector<JsonMember> members);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    std::optional<bool> asBool() const;
    /// An integer, or a real with an integral value that fits; nullopt otherwise.
    std::optional<std::int64_t> asInteger() const;
    /// Any number (an integer converted).
    std::optional<double> asReal() const;
    /// Valid while the document lives.
    std::optional<std::string_view> asString() const;

    /// Elements of an array (empty for any other type).
    std::span<const JsonValue> elements() const { return elements_; }
    /// Members of an object in document order (empty for any other type).
    std::span<const JsonMember> members() const;
    /// The member of that name (exact, then ignoring case), or nullptr; nullptr on a non-object.
    const JsonValue* member(std::string_view name) const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    std::int64_t integer_ = 0;
    double real_ = 0;
    std::string string_;
    std::vector<JsonValue> elements_;
    std::vector<JsonMember> members_;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

struct JsonLimits {
    std::size_t maxInputBytes = 16u << 20;  // whole document, bytes
    std::uint32_t maxDepth = 64;            // nesting of objects and arrays; the root is 1
};

/// Parses one JSON document. Integers beyond the signed 64-bit range are kept as reals.
/// Invalid JSON, a repeated member name, or input over the limits gives nullopt and *error.
std::optional<JsonValue> parseJson(std::string_view text, std::string* error = nullptr);
std::optional<JsonValue> parseJson(std::string_view text, const JsonLimits& limits,
                                   std::string* error = nullptr);

}  // namespace engine
