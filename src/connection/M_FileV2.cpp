#include "connection/M_FileV2.h"

#include <functional>

#include "platform/json/JsonDocument.h"
#include "platform/net/ParamObject.h"

namespace {

std::int64_t numberOf(const engine::JsonValue& element, std::string_view name) {
    const engine::JsonValue* value = element.member(name);
    if (!value) return 0;
    return value->asInteger().value_or(0);
}

engine::ParamObject asParams(const M_FileV2& file) {
    engine::ParamObject params;
    params.putText("path", file.path);
    params.putLong("length", file.length);
    params.putLong("date", file.date);
    return params;
}

}  // namespace

std::string M_FileV2::toJson() const {
    return asParams(*this).toJson();
}

std::string M_FileV2::ToString() const {
    const std::string object = toJson();
    return object.substr(1, object.size() - 2);
}

M_FileV2 M_FileV2::fromJson(const engine::JsonValue& element) {
    M_FileV2 file;
    if (const engine::JsonValue* path = element.member("path")) {
        file.path = std::string(path->asString().value_or(""));
    }
    file.length = numberOf(element, "length");
    file.date = numberOf(element, "date");
    return file;
}

std::optional<M_FileV2> M_FileV2::parseRecord(std::string_view text, std::string* error) {
    auto document = engine::parseJson(text, error);
    if (!document) return std::nullopt;
    if (document->type() != engine::JsonValue::Type::Object) {
        if (error) *error = "a record is not a JSON object";
        return std::nullopt;
    }
    return fromJson(*document);
}

std::optional<std::vector<M_FileV2>> M_FileV2::parseList(std::string_view text,
                                                         std::string* error) {
    auto document = engine::parseJson(text, error);
    if (!document) return std::nullopt;
    if (document->type() != engine::JsonValue::Type::Array) {
        if (error) *error = "the version list is not a JSON array";
        return std::nullopt;
    }
    std::vector<M_FileV2> files;
    files.reserve(document->elements().size());
    for (const engine::JsonValue& element : document->elements()) {
        files.push_back(fromJson(element));
    }
    return files;
}

std::size_t M_FileV2Comparer::operator()(const M_FileV2& file) const {
    std::size_t hash = std::hash<std::string>{}(file.path);
    const auto mix = [&hash](std::int64_t value) {
        hash ^=
            std::hash<std::int64_t>{}(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    mix(file.length);
    mix(file.date);
    return hash;
}
