#pragma once
// One way to look a record up in a configuration dictionary, whatever map type holds it and
// whether it stores records or pointers to them: a pointer to the record, or nullptr.

#include <memory>

namespace config_lookup {

template <class T>
const T* recordOf(const T& value) {
    return &value;
}
template <class T>
const T* recordOf(const std::shared_ptr<T>& value) {
    return value.get();
}

template <class Map, class Key>
auto find(const Map& map, const Key& key) {
    if constexpr (requires { map.find(key) == map.end(); }) {
        const auto it = map.find(key);
        using Result = decltype(recordOf(it->second));
        return it == map.end() ? Result{} : recordOf(it->second);
    } else {
        const auto* value = map.find(key);
        using Result = decltype(recordOf(*value));
        return value ? recordOf(*value) : Result{};
    }
}

}  // namespace config_lookup
