#include "data/JsonRecord.h"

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

void refuse(std::string_view path, std::string_view wanted, const engine::JsonValue& found) {
    throw TableError({}, "member " + std::string(path.empty() ? "(root)" : path) + ": wanted " +
                             std::string(wanted) + ", found " +
                             std::string(typeName(found.type())));
}

std::string memberPath(std::string_view parent, std::string_view name) {
    if (parent.empty()) return std::string(name);
    return std::string(parent) + "." + std::string(name);
}

}  // namespace json_record_detail
