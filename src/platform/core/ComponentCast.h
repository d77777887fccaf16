#pragma once
// componentCast<T>(component): the component as a T (a class it derives from, or an
// interface it also implements), or null; what dynamic_cast gives, found by the component's
// type id. For one most-derived type the T part always sits at the same offset from the
// Component part, so each (type, T) pair pays one dynamic_cast, on first sight, and every
// later look-up is an index and an add. Main thread only, like the object tree.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
namespace component_cast_detail {

inline constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();

/// Offset of the T part in a component of each type id (kNotA: no T part). Constant
/// initialised, so reading it needs no guard.
template <class T>
inline std::vector<std::ptrdiff_t> offsets;

/// First sight of a type: one dynamic_cast, remembered.
template <class T>
[[gnu::noinline]] std::ptrdiff_t learnOffset(Component& component) {
    std::vector<std::ptrdiff_t>& known = offsets<T>;
    const std::uint32_t id = component.typeId();
    if (id >= known.size()) known.resize(id + 1, kUnknown);
    T* cast = dynamic_cast<T*>(&component);
    known[id] = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(&component) : kNotA;
    return known[id];
}

template <class T>
std::ptrdiff_t offsetOf(Component& component) {
    const std::vector<std::ptrdiff_t>& known = offsets<T>;
    const std::uint32_t id = component.typeId();
    if (id < known.size() && known[id] != kUnknown) [[likely]]
        return known[id];
    return learnOffset<T>(component);
}

}  // namespace component_cast_detail

template <class T>
T* componentCast(Component* component) {
    using Plain = std::remove_const_t<T>;
    if (!component) return nullptr;
    const std::ptrdiff_t offset = component_cast_detail::offsetOf<Plain>(*component);
    if (offset == component_cast_detail::kNotA) return nullptr;
    return reinterpret_cast<Plain*>(reinterpret_cast<char*>(component) + offset);
}

template <class T>
const T* componentCast(const Component* component) {
    return componentCast<std::remove_const_t<T>>(const_cast<Component*>(component));
}

}  // namespace engine
