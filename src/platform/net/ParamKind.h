#pragma once
// The kinds a parameter value can hold, and what every parameter container shares: the read
// error of the strict getters and the bounds for decoding outside input.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// The stored kinds. The numbers are the tags of the binary wire form: never renumber.
enum class ParamKind : std::uint8_t {
    Null = 0,
    Bool,
    Byte,
    Short,
    Int,
    Long,
    Float,
    Double,
    Text,
    LongText,
    BoolArray,
    ByteArray,
    ShortArray,
    IntArray,
    LongArray,
    FloatArray,
    DoubleArray,
    TextArray,
    Object,
    Array,
};
inline constexpr std::size_t kParamKindCount = 20;

/// The kind's name as used by dumps, errors and the "key:kind" annotation: "null", "bool",
/// "byte", "short", "int", "long", "float", "double", "text", "longText", "boolArray",
/// "byteArray", "shortArray", "intArray", "longArray", "floatArray", "doubleArray",
/// "textArray", "object", "array".
std::string_view paramKindName(ParamKind kind);
std::optional<ParamKind> paramKindFromName(std::string_view name);

/// Longest text (in bytes) that putText stores as the short text kind; longer is long text.
inline constexpr std::size_t kShortTextMaxBytes = 32767;

/// Text stored as the long text kind (its own type so the variant index tells the kinds apart).
struct LongText {
    std::string text;
    bool operator==(const LongText&) const = default;
};

/// Thrown by the typed getters when a value is of another kind, or when a key that must be
/// present (a long, an object or an array) is absent. The message names the key (or "[i]"
/// for an array element) and the found and wanted kinds.
class ParamReadError : public std::runtime_error {
public:
    ParamReadError(std::string where, std::optional<ParamKind> found, std::string_view wanted);

    const std::string& where() const { return where_; }
    /// nullopt when the key was absent or the index out of range.
    std::optional<ParamKind> found() const { return found_; }

private:
    std::string where_;
    std::optional<ParamKind> found_;
};

/// Bounds for decoding outside input (binary wire form and JSON text) so hostile input can
/// exhaust neither memory nor the stack. Defaults fit the largest replies and tables.
struct ParamLimits {
    std::size_t maxInputBytes = 16u << 20;      // whole document, bytes
    std::uint32_t maxDepth = 64;                // nesting of objects and arrays; the root is 1
    std::uint32_t maxContainerSize = 1u << 20;  // entries of one object or elements of one array
    std::uint32_t maxTotalValues = 4'000'000;   // values in the whole document
};

}  // namespace engine
