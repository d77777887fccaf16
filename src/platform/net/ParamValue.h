#pragma once
// One typed value of a ParamObject entry or a ParamArray element. The variant's alternatives
// stand in the order of ParamKind, so a value's kind is its variant index. Nested objects and
// arrays live in the value itself (their entries and elements on the heap), so values copy and
// compare as plain data. A decoded tree carves its containers from one arena (ParamArena.h);
// a tree built by hand or copied uses the heap.
//
// ParamObject.h and ParamArray.h define the containers before this header defines the values
// they hold: include any of the three and all are complete.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/net/ParamArray.h"
#include "platform/net/ParamKey.h"
#include "platform/net/ParamKind.h"
#include "platform/net/ParamObject.h"

namespace engine {

/// The stored alternatives, in the order of ParamKind.
using ParamStorage =
    std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t, std::int64_t,
                 float, double, std::string, LongText, ParamVector<bool>, ParamVector<std::uint8_t>,
                 ParamVector<std::int16_t>, ParamVector<std::int32_t>, ParamVector<std::int64_t>,
                 ParamVector<float>, ParamVector<double>, ParamVector<std::string>, ParamObject,
                 ParamArray>;

/// A typed array as stored, from the vector a caller hands over.
template <class T>
ParamVector<T> storedArray(std::vector<T> values) {
    return ParamVector<T>(std::make_move_iterator(values.begin()),
                          std::make_move_iterator(values.end()));
}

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
    ParamValue() noexcept = default;
    /// Holds exactly one of the Storage alternatives: the type picks the kind, with no
    /// conversions (ParamValue(std::int16_t{3}) is a short; std::string is short text).
    template <ParamAlternative T>
    explicit ParamValue(T&& value)
        : storage_(std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(value)) {}

    ParamValue(const ParamValue& other);
    ParamValue(ParamValue&& other) noexcept;  // leaves other null
    ParamValue& operator=(const ParamValue& other);
    ParamValue& operator=(ParamValue&& other) noexcept;
    ~ParamValue() = default;

    ParamKind kind() const { return static_cast<ParamKind>(storage_.index()); }
    bool isNull() const { return storage_.index() == 0; }
    const Storage& storage() const { return storage_; }

    /// The held alternative, or nullptr when the value holds another kind.
    template <class T>
    const T* getIf() const {
        return std::get_if<T>(&storage_);
    }
    const ParamObject* object() const { return std::get_if<ParamObject>(&storage_); }
    const ParamArray* array() const { return std::get_if<ParamArray>(&storage_); }
    ParamObject* object() { return std::get_if<ParamObject>(&storage_); }
    ParamArray* array() { return std::get_if<ParamArray>(&storage_); }

    bool operator==(const ParamValue& other) const;

private:
    friend struct ParamValueAccess;  // decoders build values in place

    Storage storage_;
};

struct ParamEntry {
    ParamKey key;
    ParamValue value;
    bool operator==(const ParamEntry&) const = default;
};

// The containers' members that need their element type complete.
inline std::size_t ParamObject::size() const {
    return entries_.size();
}
inline bool ParamObject::empty() const {
    return entries_.empty();
}
inline void ParamObject::reserve(std::size_t count) {
    entries_.reserve(count);
}
inline void ParamObject::clear() {
    entries_.clear();
}
inline std::span<const ParamEntry> ParamObject::entries() const {
    return entries_;
}

inline std::size_t ParamArray::size() const {
    return values_.size();
}
inline bool ParamArray::empty() const {
    return values_.empty();
}
inline void ParamArray::reserve(std::size_t count) {
    values_.reserve(count);
}
inline void ParamArray::clear() {
    values_.clear();
}
inline void ParamArray::add(ParamValue value) {
    values_.push_back(std::move(value));
}
inline std::span<const ParamValue> ParamArray::values() const {
    return values_;
}
inline bool ParamArray::operator==(const ParamArray& other) const {
    return values_ == other.values_;
}

}  // namespace engine
