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
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/TableError.h"
#include "platform/json/JsonDocument.h"
#include "platform/net/ParamJsonView.h"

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

/// The dotted member path of a value being read, formatted only when a read fails.
struct Path {
    const Path* parent = nullptr;
    std::string_view name;
    std::string describe() const;
};

/// An integral real that fits 64 bits, as an integer.
std::optional<std::int64_t> integralReal(double value);

/// A value read from a parsed JsonValue tree.
class TreeSource {
public:
    explicit TreeSource(const engine::JsonValue& value) : value_(&value) {}
    engine::JsonValue::Type type() const { return value_->type(); }
    std::optional<bool> asBool() const { return value_->asBool(); }
    std::optional<std::int64_t> asInteger() const { return value_->asInteger(); }
    std::optional<double> asReal() const { return value_->asReal(); }
    std::optional<std::string_view> asString() const { return value_->asString(); }
    std::size_t size() const { return value_->elements().size(); }
    template <class F>
    void forEachElement(F&& each) const {
        for (const engine::JsonValue& element : value_->elements()) each(TreeSource(element));
    }
    std::optional<TreeSource> member(std::string_view name) const {
        const engine::JsonValue* found = value_->member(name);
        return found ? std::optional<TreeSource>(TreeSource(*found)) : std::nullopt;
    }

private:
    const engine::JsonValue* value_;
};

/// A value read in place from a table's parsed text, by the same loose rule.
class TextSource {
public:
    explicit TextSource(engine::ParamJsonValue value) : value_(value), object_(value.asObject()) {}
    engine::JsonValue::Type type() const;
    std::optional<bool> asBool() const { return value_.asBool(); }
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asReal() const;
    std::optional<std::string_view> asString() const { return value_.asText(); }
    std::size_t size() const;
    template <class F>
    void forEachElement(F&& each) const {
        if (const auto array = value_.asArray()) {
            for (std::size_t i = 0; i < array->size(); ++i) each(TextSource(array->at(i)));
        }
    }
    std::optional<TextSource> member(std::string_view name) const;

private:
    engine::ParamJsonValue value_;
    // One view for all members: its look-up walks on from the member found last, so a record
    // read in its text's order costs one compare a member instead of a walk from the first key.
    std::optional<engine::ParamJsonObject> object_;
};

[[noreturn]] void refuse(const Path& path, std::string_view wanted, engine::JsonValue::Type found);

}  // namespace json_record_detail

template <class V, class Source>
void readJsonValue(const Source& json, V& out, const json_record_detail::Path& path);

/// Fills `record` from the object `json`; a non-object is refused.
template <JsonRecord T, class Source>
void readJsonRecord(const Source& json, T& record, const json_record_detail::Path& path = {}) {
    if (json.type() != engine::JsonValue::Type::Object)
        json_record_detail::refuse(path, "an object", json.type());
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    const auto value = json.member(member.name);
                    if (value && value->type() != engine::JsonValue::Type::Null)
                        readJsonValue(*value, record.*(member.field),
                                      json_record_detail::Path{&path, member.name});
                }(),
                ...);
        },
        JsonFields<T>::members);
}

template <class V, class Source>
void readJsonValue(const Source& json, V& out, const json_record_detail::Path& path) {
    using namespace json_record_detail;
    if constexpr (std::is_same_v<V, bool>) {
        auto value = json.asBool();
        if (!value) refuse(path, "true or false", json.type());
        out = *value;
    } else if constexpr (std::is_integral_v<V>) {
        auto value = json.asInteger();
        if (!value || !std::in_range<V>(*value)) refuse(path, "an integer in range", json.type());
        out = static_cast<V>(*value);
    } else if constexpr (std::is_floating_point_v<V>) {
        auto value = json.asReal();
        if (!value) refuse(path, "a number", json.type());
        out = static_cast<V>(*value);
    } else if constexpr (std::is_same_v<V, std::string>) {
        auto value = json.asString();
        if (!value) refuse(path, "a string", json.type());
        out.assign(*value);
    } else if constexpr (IsVector<V>::value) {
        if (json.type() != engine::JsonValue::Type::Array) refuse(path, "an array", json.type());
        out.clear();
        out.reserve(json.size());
        json.forEachElement(
            [&](const Source& element) { readJsonValue(element, out.emplace_back(), path); });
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
    readJsonRecord(json_record_detail::TreeSource(*document), record);
    return record;
}

/// Reads a row of a table's parsed text whole into `record`, as readJsonRecordText would read
/// the row's text into it.
template <JsonRecord T>
void readJsonRecordRow(const engine::ParamJsonObject& row, T& record) {
    readJsonRecord(json_record_detail::TextSource(row.asValue()), record);
}

/// The row read into a new T.
template <JsonRecord T>
T readJsonRecordRow(const engine::ParamJsonObject& row) {
    T record;
    readJsonRecordRow(row, record);
    return record;
}
