/*
 * Maps kinds to their names and back, and gives values their copy, move and comparison behaviour.
 * Both name lookups and the read error's message rest on one table indexed by the numeric kind.
 */
#include "platform/net/ParamValue.h"

#include <array>

#include "platform/net/ParamObject.h"

namespace engine {
namespace {

// Must follow the order of ParamKind, since the position is the kind. A missing trailing name
// would still compile and leave an empty string.
constexpr std::array<std::string_view, kParamKindCount> kKindNames = {
    "null",      "bool",       "byte",        "short",     "int",       "long",       "float",
    "double",    "text",       "longText",    "boolArray", "byteArray", "shortArray", "intArray",
    "longArray", "floatArray", "doubleArray", "textArray", "object",    "array",
};

std::string readErrorMessage(const std::string& where, std::optional<ParamKind> found,
                             std::string_view wanted) {
    std::string message = "param read ";
    message += where;
    message += ": wanted ";
    message += wanted;
    message += ", found ";
    message += found ? paramKindName(*found) : std::string_view("nothing");
    return message;
}

}  // namespace

std::string_view paramKindName(ParamKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kKindNames.size() ? kKindNames[index] : std::string_view("unknown");
}

std::optional<ParamKind> paramKindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name) return static_cast<ParamKind>(i);
    }
    return std::nullopt;
}

ParamValue::ParamValue(const ParamValue& other) = default;
// A moved-from variant keeps its old alternative, so it is reset by hand to make the source null.
ParamValue::ParamValue(ParamValue&& other) noexcept : storage_(std::move(other.storage_)) {
    other.storage_.emplace<std::monostate>();
}
// Both assignments take the source's content out before replacing this value, because the
// source may live inside the tree this value owns (v = *v.object()->find("x")).
ParamValue& ParamValue::operator=(const ParamValue& other) {
    if (this != &other) {
        Storage copy = other.storage_;
        storage_ = std::move(copy);
    }
    return *this;
}
ParamValue& ParamValue::operator=(ParamValue&& other) noexcept {
    if (this != &other) {
        Storage incoming = std::move(other.storage_);
        // Has to come before the assignment below, which may destroy other when it lives inside
        // this value's tree.
        other.storage_.emplace<std::monostate>();
        storage_ = std::move(incoming);
    }
    return *this;
}

// Kinds are compared before contents, so int 1 and long 1 differ, and a NaN is unequal even to
// itself.
bool ParamValue::operator==(const ParamValue& other) const {
    return storage_ == other.storage_;
}

// The base is initialised first, so the message reads where before it is moved into the member.
ParamReadError::ParamReadError(std::string where, std::optional<ParamKind> found,
                               std::string_view wanted)
    : std::runtime_error(readErrorMessage(where, found, wanted)),
      where_(std::move(where)),
      found_(found) {}

}  // namespace engine
