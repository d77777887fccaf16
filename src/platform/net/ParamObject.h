#pragma once
// Parameter objects: the typed key-value object of every game-server request and reply, and
// the parsed form of the JSON configuration tables.
//
// Entries keep insertion order (for output) in a flat vector searched linearly: objects hold
// a dozen short keys, where this beats any map. Putting an existing key replaces its value in
// place. Nothing is allocated by a read of a scalar or a text.
//
// Strict reads. Each getter accepts only its own stored kind and throws ParamReadError for
// another; an absent key reads as the default, except where noted:
//   getBool    bool                               absent: false
//   getByte    byte                               absent: 0
//   getShort   short                              absent: 0
//   getInt     int (32-bit)                       absent: 0
//   getLong    int or long                        absent: throws
//   getFloat   float, or double narrowed          absent: 0
//   getDouble  double                             absent: 0
//   getText    short or long text                 absent: empty text
//   getObject  object                             absent: throws
//   getArray   array                              absent: throws
//   get<X>Array  a typed array whose element kind getX accepts (getLongArray takes int and
//              long arrays, getFloatArray float and double arrays), or a mixed array whose
//              every element getX accepts (so JSON arrays read as typed arrays)  absent: throws
// tryGet... returns nullopt (or nullptr) for an absent key and for another kind, never throws.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ParamArena.h"
#include "platform/net/ParamKind.h"

namespace engine {

class ParamArray;
class ParamValue;
struct ParamEntry;

class ParamObject {
public:
    ParamObject() = default;

    std::size_t size() const;
    bool empty() const;
    void reserve(std::size_t count);
    void clear();

    bool containsKey(std::string_view key) const { return find(key) != nullptr; }
    /// The stored kind, or nullopt when the key is absent.
    std::optional<ParamKind> kindOf(std::string_view key) const;
    /// Keys in insertion order; the views stay valid while the object is unchanged.
    std::vector<std::string_view> keys() const;
    std::span<const ParamEntry> entries() const;
    const ParamValue* find(std::string_view key) const;
    /// Returns whether the key was there. Later entries keep their order.
    bool remove(std::string_view key);

    void put(std::string_view key, ParamValue value);
    void putNull(std::string_view key);
    void putBool(std::string_view key, bool value);
    void putByte(std::string_view key, std::uint8_t value);
    void putShort(std::string_view key, std::int16_t value);
    void putInt(std::string_view key, std::int32_t value);
    void putLong(std::string_view key, std::int64_t value);
    void putFloat(std::string_view key, float value);
    void putDouble(std::string_view key, double value);
    /// Short text up to kShortTextMaxBytes, long text beyond.
    void putText(std::string_view key, std::string value);
    void putLongText(std::string_view key, std::string value);
    void putBoolArray(std::string_view key, std::vector<bool> values);
    void putByteArray(std::string_view key, std::vector<std::uint8_t> values);
    void putShortArray(std::string_view key, std::vector<std::int16_t> values);
    void putIntArray(std::string_view key, std::vector<std::int32_t> values);
    void putLongArray(std::string_view key, std::vector<std::int64_t> values);
    void putFloatArray(std::string_view key, std::vector<float> values);
    void putDoubleArray(std::string_view key, std::vector<double> values);
    void putTextArray(std::string_view key, std::vector<std::string> values);
    void putObject(std::string_view key, ParamObject value);
    void putArray(std::string_view key, ParamArray value);

    bool getBool(std::string_view key) const;
    std::uint8_t getByte(std::string_view key) const;
    std::int16_t getShort(std::string_view key) const;
    std::int32_t getInt(std::string_view key) const;
    std::int64_t getLong(std::string_view key) const;
    float getFloat(std::string_view key) const;
    double getDouble(std::string_view key) const;
    /// Valid while the object is unchanged.
    const std::string& getText(std::string_view key) const;
    const ParamObject& getObject(std::string_view key) const;
    const ParamArray& getArray(std::string_view key) const;
    std::vector<bool> getBoolArray(std::string_view key) const;
    std::vector<std::uint8_t> getByteArray(std::string_view key) const;
    std::vector<std::int16_t> getShortArray(std::string_view key) const;
    std::vector<std::int32_t> getIntArray(std::string_view key) const;
    std::vector<std::int64_t> getLongArray(std::string_view key) const;
    std::vector<float> getFloatArray(std::string_view key) const;
    std::vector<double> getDoubleArray(std::string_view key) const;
    std::vector<std::string> getTextArray(std::string_view key) const;

    std::optional<bool> tryGetBool(std::string_view key) const;
    std::optional<std::uint8_t> tryGetByte(std::string_view key) const;
    std::optional<std::int16_t> tryGetShort(std::string_view key) const;
    std::optional<std::int32_t> tryGetInt(std::string_view key) const;
    std::optional<std::int64_t> tryGetLong(std::string_view key) const;
    std::optional<float> tryGetFloat(std::string_view key) const;
    std::optional<double> tryGetDouble(std::string_view key) const;
    /// Valid while the object is unchanged.
    std::optional<std::string_view> tryGetText(std::string_view key) const;
    const ParamObject* tryGetObject(
        std::string_view key) const;  // nullptr if absent or not an object
    const ParamArray* tryGetArray(std::string_view key) const;

    /// Compact JSON text, keys in insertion order. Integers are written plainly, doubles and
    /// floats in their shortest exact form with ".0" added to integral values (so they read
    /// back as reals); a NaN or infinity, which JSON cannot hold, is written as null.
    std::string toJson() const;
    /// Parses a JSON text whose root is an object. Typing: a number written with ".", "e" or
    /// "E" is a double; another integer is an int when it fits 32 bits, else a long; strings
    /// are text; arrays are ParamArrays typed by the same rule; null is a null entry. A text
    /// shorter than two characters, invalid JSON, a root of another kind, a repeated key, an
    /// integer beyond 64 bits or input over the limits is refused: nullopt and *error set.
    static std::optional<ParamObject> fromJson(std::string_view text, std::string* error = nullptr);
    static std::optional<ParamObject> fromJson(std::string_view text, const ParamLimits& limits,
                                               std::string* error = nullptr);
    /// As fromJson, but a key may end in ":kind" (a paramKindName: "ec:short", "id:long",
    /// "v:float", "list:intArray") to force the stored kind; the annotation is not part of
    /// the key. A value that does not fit the named kind, or an unknown kind, is refused.
    static std::optional<ParamObject> fromAnnotatedJson(std::string_view text,
                                                        std::string* error = nullptr);

    /// Appends the versioned binary wire form (docs/param-binary.md).
    void writeBinary(std::vector<std::uint8_t>& out) const;
    /// Decodes one object that fills the bytes exactly. Truncated, oversized, malformed or
    /// trailing input is refused: nullopt and *error set. Never reads out of bounds.
    static std::optional<ParamObject> readBinary(std::span<const std::uint8_t> bytes,
                                                 std::string* error = nullptr);
    static std::optional<ParamObject> readBinary(std::span<const std::uint8_t> bytes,
                                                 const ParamLimits& limits,
                                                 std::string* error = nullptr);

    /// Typed multi-line text for logs, one "(kind) key: value" line per entry, nested
    /// containers indented. Values under secret-looking keys ("tk", tokens, passwords,
    /// receipts, keys) are masked so a dumped request or reply never leaks them.
    std::string dump() const;

    /// Same keys with equal values, whatever the order of the entries.
    bool operator==(const ParamObject& other) const;

private:
    friend struct ParamObjectAccess;  // decoders append keys they have already checked
    ParamValue* findMutable(std::string_view key);

    ParamVector<ParamEntry> entries_;
};

}  // namespace engine

// The values the entries hold, and the members that need them complete.
#include "platform/net/ParamValue.h"  // IWYU pragma: export
