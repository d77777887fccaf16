#pragma once
// Reading a JSON document whole into a record by member name, the one mechanism behind every
// whole-object table. A record type opts in by specialising JsonFields with the list of its
// members:
//
//   template <> struct JsonFields<TextLog> {
//       static constexpr auto members = std::tuple{jsonMember("id", &TextLog::id),
//                                                  jsonMember("desc", &TextLog::desc)};
//   };
//
// Rules: each member takes the JSON key of its name (exact first, then ignoring letter case);
// keys without a member are ignored; members without a key (or with null) keep their
// constructor values; numbers convert to the member's numeric type (a real with a fraction
// does not fit an integer member); arrays fill vectors element by element; objects fill
// nested records the same way. A value of another kind is a TableError naming the member.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/TableError.h"
#include "platform/json/JsonDocument.h"

template <class T>
struct JsonFields;

template <class T, class M>
struct JsonMemberRef {
    std::string_view name;
    M T::*field;
};

template <class T, class M>
constexpr JsonMemberRef<T, M> jsonMember(std::string_view name, M T::*field) {
    return {name, field};
}

template <class T>
concept JsonRecord = requires {
    JsonFields<T>::members;
};

namespace json_record_detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsShared : std::false_type {};
template <class E>
struct IsShared<std::shared_ptr<E>> : std::true_type {};

[[noreturn]] void refuse(std::string_view path, std::string_view wanted,
                         const engine::JsonValue& found);

std::string memberPath(std::string_view parent, std::string_view name);

}  // namespace json_record_detail

template <class V>
void readJsonValue(const engine::JsonValue& json, V& out, std::string_view path);

/// Fills `record` from the object `json`; a non-object is refused.
template <JsonRecord T>
void readJsonRecord(const engine::JsonValue& json, T& record, std::string_view path = {}) {
    if (json.type() != engine::JsonValue::Type::Object)
        json_record_detail::refuse(path, "an object", json);
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    const engine::JsonValue* value = json.member(member.name);
                    if (value && !value->isNull())
                        readJsonValue(*value, record.*(member.field),
                                      json_record_detail::memberPath(path, member.name));
                }(),
                ...);
        },
        JsonFields<T>::members);
}

template <class V>
void readJsonValue(const engine::JsonValue& json, V& out, std::string_view path) {
    using namespace json_record_detail;
    if constexpr (std::is_same_v<V, bool>) {
        auto value = json.asBool();
        if (!value) refuse(path, "true or false", json);
        out = *value;
    } else if constexpr (std::is_integral_v<V>) {
        auto value = json.asInteger();
        if (!value || !std::in_range<V>(*value)) refuse(path, "an integer in range", json);
        out = static_cast<V>(*value);
    } else if constexpr (std::is_floating_point_v<V>) {
        auto value = json.asReal();
        if (!value) refuse(path, "a number", json);
        out = static_cast<V>(*value);
    } else if constexpr (std::is_same_v<V, std::string>) {
        auto value = json.asString();
        if (!value) refuse(path, "a string", json);
        out.assign(*value);
    } else if constexpr (IsVector<V>::value) {
        if (json.type() != engine::JsonValue::Type::Array) refuse(path, "an array", json);
        out.clear();
        out.reserve(json.elements().size());
        for (const engine::JsonValue& element : json.elements()) {
            readJsonValue(element, out.emplace_back(), path);
        }
    } else if constexpr (IsShared<V>::value) {
        auto record = std::make_shared<typename V::element_type>();
        readJsonValue(json, *record, path);
        out = std::move(record);
    } else {
        static_assert(JsonRecord<V>, "member type has no JsonFields");
        readJsonRecord(json, out, path);
    }
}

/// Parses `text` and reads it whole into a T; a parse failure is a TableError.
template <JsonRecord T>
T readJsonRecordText(std::string_view text) {
    std::string error;
    auto document = engine::parseJson(text, &error);
    if (!document) throw TableError({}, "not JSON: " + error);
    T record;
    readJsonRecord(*document, record);
    return record;
}
