#include "platform/json/JsonDocument.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {
namespace {

namespace dom = simdjson::dom;

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

class DomConverter {
public:
    explicit DomConverter(const JsonLimits& limits) : limits_(limits) {}

    bool convert(dom::element element, JsonValue& out, std::uint32_t depth) {
        switch (element.type()) {
            case dom::element_type::NULL_VALUE:
                out = JsonValue();
                return true;
            case dom::element_type::BOOL:
                out = JsonValue::ofBool(element.get_bool().value_unsafe());
                return true;
            case dom::element_type::INT64:
                out = JsonValue::ofInteger(element.get_int64().value_unsafe());
                return true;
            case dom::element_type::UINT64:
                out = JsonValue::ofReal(static_cast<double>(element.get_uint64().value_unsafe()));
                return true;
            case dom::element_type::DOUBLE:
                out = JsonValue::ofReal(element.get_double().value_unsafe());
                return true;
            case dom::element_type::STRING:
                out = JsonValue::ofString(std::string(element.get_string().value_unsafe()));
                return true;
            case dom::element_type::ARRAY:
                return array(element.get_array().value_unsafe(), out, depth + 1);
            case dom::element_type::OBJECT:
                return object(element.get_object().value_unsafe(), out, depth + 1);
        }
        return fail("unknown JSON value");
    }

    const std::string& error() const { return error_; }

private:
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool array(dom::array array, JsonValue& out, std::uint32_t depth) {
        if (depth > limits_.maxDepth) return fail("nested deeper than the limit");
        std::vector<JsonValue> elements(array.size());
        std::size_t index = 0;
        for (const dom::element child : array) {
            if (!convert(child, elements[index++], depth)) return false;
        }
        out = JsonValue::ofArray(std::move(elements));
        return true;
    }

    bool object(dom::object object, JsonValue& out, std::uint32_t depth) {
        if (depth > limits_.maxDepth) return fail("nested deeper than the limit");
        std::vector<JsonMember> members;
        members.reserve(object.size());
        std::unordered_set<std::string_view> seen;
        for (const dom::key_value_pair field : object) {
            if (!seen.insert(field.key).second) {
                return fail("repeated member \"" + std::string(field.key) + "\"");
            }
            JsonMember& member = members.emplace_back(JsonMember{std::string(field.key), {}});
            if (!convert(field.value, member.value, depth)) return false;
        }
        out = JsonValue::ofObject(std::move(members));
        return true;
    }

    const JsonLimits& limits_;
    std::string error_;
};

}  // namespace

JsonValue JsonValue::ofBool(bool value) {
    JsonValue out;
    out.type_ = Type::Bool;
    out.bool_ = value;
    return out;
}
JsonValue JsonValue::ofInteger(std::int64_t value) {
    JsonValue out;
    out.type_ = Type::Integer;
    out.integer_ = value;
    return out;
}
JsonValue JsonValue::ofReal(double value) {
    JsonValue out;
    out.type_ = Type::Real;
    out.real_ = value;
    return out;
}
JsonValue JsonValue::ofString(std::string value) {
    JsonValue out;
    out.type_ = Type::String;
    out.string_ = std::move(value);
    return out;
}
JsonValue JsonValue::ofArray(std::vector<JsonValue> elements) {
    JsonValue out;
    out.type_ = Type::Array;
    out.elements_ = std::move(elements);
    return out;
}
JsonValue JsonValue::ofObject(std::vector<JsonMember> members) {
    JsonValue out;
    out.type_ = Type::Object;
    out.members_ = std::move(members);
    return out;
}

std::optional<bool> JsonValue::asBool() const {
    return type_ == Type::Bool ? std::optional<bool>(bool_) : std::nullopt;
}

std::optional<std::int64_t> JsonValue::asInteger() const {
    if (type_ == Type::Integer) return integer_;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (type_ == Type::Real && std::trunc(real_) == real_ && real_ >= -kLimit && real_ < kLimit) {
        return static_cast<std::int64_t>(real_);
    }
    return std::nullopt;
}

std::optional<double> JsonValue::asReal() const {
    if (type_ == Type::Real) return real_;
    if (type_ == Type::Integer) return static_cast<double>(integer_);
    return std::nullopt;
}

std::optional<std::string_view> JsonValue::asString() const {
    return type_ == Type::String ? std::optional<std::string_view>(string_) : std::nullopt;
}

std::span<const JsonMember> JsonValue::members() const {
    return members_;
}

const JsonValue* JsonValue::member(std::string_view name) const {
    for (const JsonMember& member : members_) {
        if (member.name == name) return &member.value;
    }
    for (const JsonMember& member : members_) {
        if (equalIgnoringCase(member.name, name)) return &member.value;
    }
    return nullptr;
}

std::optional<JsonValue> parseJson(std::string_view text, std::string* error) {
    return parseJson(text, JsonLimits{}, error);
}

std::optional<JsonValue> parseJson(std::string_view text, const JsonLimits& limits,
                                   std::string* error) {
    const auto refuse = [error](std::string message) {
        if (error) *error = "JSON: " + std::move(message);
        return std::nullopt;
    };
    if (text.size() > limits.maxInputBytes) return refuse("input over the size limit");
    thread_local dom::parser parser;
    dom::element root;
    if (const auto code = parser.parse(text.data(), text.size()).get(root)) {
        return refuse(std::string("invalid JSON: ") + simdjson::error_message(code));
    }
    DomConverter converter(limits);
    JsonValue value;
    if (!converter.convert(root, value, 0)) return refuse(converter.error());
    return value;
}

}  // namespace engine
