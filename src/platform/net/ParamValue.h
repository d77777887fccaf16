#pragma once
// One typed value of a ParamObject entry or a ParamArray element. The variant's alternatives
// stand in the order of ParamKind, so a value's kind is its variant index. Objects and arrays
// nest through ParamBox, a deep-copying owner, so values copy and compare as plain data.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class ParamObject;
class ParamArray;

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

/// Owns one nested object or array; copies deeply. Never empty except after being moved from.
template <class T>
class ParamBox {
public:
    explicit ParamBox(T value) : ptr_(std::make_unique<T>(std::move(value))) {}
    ParamBox(const ParamBox& other) : ptr_(std::make_unique<T>(*other.ptr_)) {}
    ParamBox(ParamBox&&) noexcept = default;
    ParamBox& operator=(const ParamBox& other) {
        if (this != &other) ptr_ = std::make_unique<T>(*other.ptr_);
        return *this;
    }
    ParamBox& operator=(ParamBox&&) noexcept = default;
    ~ParamBox() = default;

    const T& get() const { return *ptr_; }
    T& get() { return *ptr_; }
    bool operator==(const ParamBox& other) const { return *ptr_ == *other.ptr_; }

private:
    std::unique_ptr<T> ptr_;
};

/// The stored alternatives, in the order of ParamKind.
using ParamStorage =
    std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t, std::int64_t,
                 float, double, std::string, LongText, std::vector<bool>, std::vector<std::uint8_t>,
                 std::vector<std::int16_t>, std::vector<std::int32_t>, std::vector<std::int64_t>,
                 std::vector<float>, std::vector<double>, std::vector<std::string>,
                 ParamBox<ParamObject>, ParamBox<ParamArray>>;

class ParamValue;

/// Exactly one of the ParamStorage alternatives (no conversions).
template <class T>
concept ParamAlternative =
    !std::is_same_v<std::remove_cvref_t<T>, ParamValue> &&
    std::is_constructible_v<ParamStorage, std::in_place_type_t<std::remove_cvref_t<T>>, T>;

class ParamValue {
public:
    using Storage = ParamStorage;
    static_assert(std::variant_size_v<Storage> == kParamKindCount);

    /// Null.
    ParamValue() noexcept;
    /// Holds exactly one of the Storage alternatives: the type picks the kind, with no
    /// conversions (ParamValue(std::int16_t{3}) is a short; std::string is short text).
    template <ParamAlternative T>
    explicit ParamValue(T&& value)
        : storage_(std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(value)) {}
    explicit ParamValue(ParamObject object);
    explicit ParamValue(ParamArray array);

    ParamValue(const ParamValue& other);
    ParamValue(ParamValue&& other) noexcept;  // leaves other null
    ParamValue& operator=(const ParamValue& other);
    ParamValue& operator=(ParamValue&& other) noexcept;
    ~ParamValue();

    ParamKind kind() const { return static_cast<ParamKind>(storage_.index()); }
    bool isNull() const { return storage_.index() == 0; }
    const Storage& storage() const { return storage_; }

    /// The held alternative, or nullptr when the value holds another kind.
    template <class T>
    const T* getIf() const {
        return std::get_if<T>(&storage_);
    }
    const ParamObject* object() const;
    const ParamArray* array() const;
    ParamObject* object();
    ParamArray* array();

    bool operator==(const ParamValue& other) const;

private:
    friend struct ParamValueAccess;  // decoders build values in place

    Storage storage_;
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
