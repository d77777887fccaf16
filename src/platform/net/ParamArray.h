#pragma once
// An ordered array of typed values of mixed kinds, null entries included: the array kind of
// ParamObject, and the root of some JSON tables. Reads follow the same strict rule as
// ParamObject (see there); an index out of range or an element of another kind throws
// ParamReadError naming "[i]". tryGet... never throws.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ParamArena.h"
#include "platform/net/ParamKind.h"

namespace engine {

class ParamObject;
class ParamValue;

class ParamArray {
public:
    ParamArray() = default;

    std::size_t size() const;
    bool empty() const;
    void reserve(std::size_t count);
    void clear();

    void add(ParamValue value);
    void addNull();
    void addBool(bool value);
    void addByte(std::uint8_t value);
    void addShort(std::int16_t value);
    void addInt(std::int32_t value);
    void addLong(std::int64_t value);
    void addFloat(float value);
    void addDouble(double value);
    /// Short text up to kShortTextMaxBytes, long text beyond.
    void addText(std::string value);
    void addLongText(std::string value);
    void addBoolArray(std::vector<bool> values);
    void addByteArray(std::vector<std::uint8_t> values);
    void addShortArray(std::vector<std::int16_t> values);
    void addIntArray(std::vector<std::int32_t> values);
    void addLongArray(std::vector<std::int64_t> values);
    void addFloatArray(std::vector<float> values);
    void addDoubleArray(std::vector<double> values);
    void addTextArray(std::vector<std::string> values);
    void addObject(ParamObject value);
    void addArray(ParamArray value);

    /// The element's kind; an index out of range asserts and reads as Null.
    ParamKind kindOf(std::size_t index) const;
    bool isNull(std::size_t index) const { return kindOf(index) == ParamKind::Null; }
    const ParamValue& at(std::size_t index) const;  // throws ParamReadError out of range
    std::span<const ParamValue> values() const;

    // Strict reads (see ParamObject for which kinds each accepts).
    bool getBool(std::size_t index) const;
    std::uint8_t getByte(std::size_t index) const;
    std::int16_t getShort(std::size_t index) const;
    std::int32_t getInt(std::size_t index) const;
    std::int64_t getLong(std::size_t index) const;
    float getFloat(std::size_t index) const;
    double getDouble(std::size_t index) const;
    const std::string& getText(std::size_t index) const;
    /// A null element throws too: rows read as objects must be objects.
    const ParamObject& getObject(std::size_t index) const;
    const ParamArray& getArray(std::size_t index) const;
    std::vector<bool> getBoolArray(std::size_t index) const;
    std::vector<std::uint8_t> getByteArray(std::size_t index) const;
    std::vector<std::int16_t> getShortArray(std::size_t index) const;
    std::vector<std::int32_t> getIntArray(std::size_t index) const;
    std::vector<std::int64_t> getLongArray(std::size_t index) const;
    std::vector<float> getFloatArray(std::size_t index) const;
    std::vector<double> getDoubleArray(std::size_t index) const;
    std::vector<std::string> getTextArray(std::size_t index) const;

    std::optional<bool> tryGetBool(std::size_t index) const;
    std::optional<std::uint8_t> tryGetByte(std::size_t index) const;
    std::optional<std::int16_t> tryGetShort(std::size_t index) const;
    std::optional<std::int32_t> tryGetInt(std::size_t index) const;
    std::optional<std::int64_t> tryGetLong(std::size_t index) const;
    std::optional<float> tryGetFloat(std::size_t index) const;
    std::optional<double> tryGetDouble(std::size_t index) const;
    /// Valid while the array is unchanged.
    std::optional<std::string_view> tryGetText(std::size_t index) const;
    const ParamObject* tryGetObject(std::size_t index) const;  // nullptr if not an object
    const ParamArray* tryGetArray(std::size_t index) const;

    /// Compact JSON text; see ParamObject::toJson.
    std::string toJson() const;
    /// Parses a JSON text whose root is an array, by the typing rule of ParamObject::fromJson.
    static std::optional<ParamArray> fromJson(std::string_view text, std::string* error = nullptr);
    static std::optional<ParamArray> fromJson(std::string_view text, const ParamLimits& limits,
                                              std::string* error = nullptr);
    static std::optional<ParamArray> fromAnnotatedJson(std::string_view text,
                                                       std::string* error = nullptr);

    /// Appends the versioned binary wire form (docs/param-binary.md).
    void writeBinary(std::vector<std::uint8_t>& out) const;
    static std::optional<ParamArray> readBinary(std::span<const std::uint8_t> bytes,
                                                std::string* error = nullptr);
    static std::optional<ParamArray> readBinary(std::span<const std::uint8_t> bytes,
                                                const ParamLimits& limits,
                                                std::string* error = nullptr);

    /// Typed multi-line text for logs (secret-looking keys masked).
    std::string dump() const;

    bool operator==(const ParamArray& other) const;

private:
    friend struct ParamArrayAccess;  // decoders fill the last element in place
    const ParamValue* find(std::size_t index) const;

    ParamVector<ParamValue> values_;
};

}  // namespace engine

// The values the elements hold, and the members that need them complete.
#include "platform/net/ParamValue.h"  // IWYU pragma: export
