#pragma once
// Helpers shared by the JSON and binary decoders. Private to net.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/net/ParamObject.h"

namespace engine {

/// Appends an entry whose key the decoder has already checked for repeats, so filling an
/// object of n keys costs O(n) rather than put's O(n^2).
struct ParamObjectAccess {
    /// An empty object's entries from now on come from `allocator`'s arena.
    static void useArena(ParamObject& object, ParamAllocator<ParamEntry> allocator) {
        object.entries_ = ParamVector<ParamEntry>(std::move(allocator));
    }
    /// The new entry's value, null, for the decoder to fill in place.
    static ParamValue& appendNew(ParamObject& object, std::string_view key) {
#if defined(__cpp_aggregate_paren_init)
        // The entry is made in place from the key, its value null: no temporary entry.
        return object.entries_.emplace_back(ParamKey(key)).value;
#else
        ParamEntry& entry = object.entries_.emplace_back();  // the value is made null in place
        entry.key = ParamKey(key);
        return entry.value;
#endif
    }
};

/// Replaces a value the decoder owns (never one holding its source) without a temporary.
struct ParamValueAccess {
    /// Short text copied once, into the string where it lives (making it first and moving it
    /// in would copy it twice).
    static std::string& emplaceText(ParamValue& value, std::string_view text) {
        std::string& made = value.storage_.template emplace<std::string>();
        made.assign(text.data(), text.size());
        return made;
    }
    template <class T, class... Args>
    static T& emplace(ParamValue& value, Args&&... args) {
        if constexpr (std::is_nothrow_constructible_v<T, Args...>) {
            return value.storage_.template emplace<T>(std::forward<Args>(args)...);
        } else {
            // Made first and moved in: the variant would otherwise build a temporary variant
            // around it and move-assign that, to stay valued if making it threw.
            T made(std::forward<Args>(args)...);
            return value.storage_.template emplace<T>(std::move(made));
        }
    }
};

struct ParamArrayAccess {
    /// An empty array's elements from now on come from `allocator`'s arena.
    static void useArena(ParamArray& array, ParamAllocator<ParamValue> allocator) {
        array.values_ = ParamVector<ParamValue>(std::move(allocator));
    }
    /// A new null element at the end, for the decoder to fill in place.
    static ParamValue& appendNew(ParamArray& array) { return array.values_.emplace_back(); }
};

namespace param_decode {

/// The arena a decoder carves one tree from, made at the first container (a walk that only
/// checks makes none) and held for as long as the decoder runs. The root holds it too; every
/// part borrows it. The decoder notes each text and key it stores, so a tree whose parts own
/// no heap is freed without a walk.
class TreeArena {
public:
    /// The root, made empty where it lives, holding the arena.
    template <class Container>
    Container& adoptRoot(Container& root) {
        use(root, ParamAllocator<std::byte>(get()));
        return root;
    }
    /// A part, made empty where it lives, borrowing the arena.
    template <class Container>
    Container& adopt(Container& part) {
        use(part, ParamAllocator<std::byte>::borrowing(get()));
        return part;
    }
    /// An empty typed array stored in `value`, borrowing the arena.
    template <class T>
    ParamVector<T>& emplaceVector(ParamValue& value) {
        return ParamValueAccess::emplace<ParamVector<T>>(value, borrowed<T>());
    }
    template <class T>
    ParamAllocator<T> borrowed() {
        return ParamAllocator<T>::borrowing(get());
    }

    void noteKey(std::string_view key) { ownsHeap_ |= key.size() > ParamKey::kInlineBytes; }
    void noteText(std::string_view text) { ownsHeap_ |= text.size() > kInlineTextBytes; }
    /// The tree is whole: its parts change no more (only its root can).
    void finish() {
        if (!ownsHeap_ && held_.arena() != nullptr) held_.arena()->markPartsFreeOfHeap();
    }

private:
    // Texts up to this many bytes live inside their std::string.
    static inline const std::size_t kInlineTextBytes = std::string().capacity();

    ParamArena* get() {
        if (held_.arena() == nullptr) [[unlikely]]
            held_ = ParamAllocator<std::byte>(ParamArena::create());
        return held_.arena();
    }
    static void use(ParamObject& object, const ParamAllocator<std::byte>& allocator) {
        ParamObjectAccess::useArena(object, ParamAllocator<ParamEntry>(allocator));
    }
    static void use(ParamArray& array, const ParamAllocator<std::byte>& allocator) {
        ParamArrayAccess::useArena(array, ParamAllocator<ParamValue>(allocator));
    }

    ParamAllocator<std::byte> held_;
    bool ownsHeap_ = false;
};

/// Detects a repeated key while one object is decoded. For the usual few dozen keys a 64-bit
/// mask of key hashes answers most inserts with one test, and only a key whose bit is taken
/// is compared with the keys held (length and end bytes first); beyond those a hash set, so
/// hostile input with many keys cannot make decoding quadratic. Nothing is initialised per
/// key slot, so a set costs nothing to make. The views must outlive the set (they point into
/// the input).
class KeySet {
public:
    /// False when the key was already inserted.
    [[gnu::always_inline]] bool insert(std::string_view key) {
        if (count_ < kInlineLimit) [[likely]] {
            const std::uint32_t mark = markOf(key);
            const std::uint64_t bit = std::uint64_t{1} << ((mark * 2654435761u) >> 26);
            if ((taken_ & bit) != 0 && holds(key, mark)) return false;
            taken_ |= bit;
            marks_[count_] = mark;
            sizes_[count_] = key.size();
            keys_[count_++] = key.data();
            return true;
        }
        return insertHashed(key);
    }

private:
    static constexpr std::size_t kInlineLimit = 32;

    static std::uint32_t markOf(std::string_view key) {
        if (key.empty()) return 0;
        return static_cast<std::uint32_t>(key.size()) << 16 ^
               static_cast<std::uint32_t>(static_cast<unsigned char>(key.front())) << 8 ^
               static_cast<unsigned char>(key.back());
    }
    bool holds(std::string_view key, std::uint32_t mark) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (marks_[i] == mark && sizes_[i] == key.size() &&
                std::string_view(keys_[i], sizes_[i]) == key)
                return true;
        }
        return false;
    }
    [[gnu::noinline]] bool insertHashed(std::string_view key) {
        if (!hashed_) {
            hashed_.emplace();
            for (std::size_t i = 0; i < count_; ++i) hashed_->emplace(keys_[i], sizes_[i]);
        }
        return hashed_->insert(key).second;
    }

    std::uint64_t taken_ = 0;  // one bit per hash of the keys held inline
    std::size_t count_ = 0;
    std::array<std::uint32_t, kInlineLimit> marks_;  // left uninitialised: only [0, count_) is read
    std::array<const char*, kInlineLimit> keys_;
    std::array<std::size_t, kInlineLimit> sizes_;
    std::optional<std::unordered_set<std::string_view>> hashed_;
};

/// The path to a value that failed to decode, for error messages ("/listHero/3/id"). Built
/// only on failure, as the decoder unwinds (innermost segment first), so successful decoding
/// pays nothing for it. The views point into the input.
class FailurePath {
public:
    void addKey(std::string_view key) { segments_.push_back({key, 0, true}); }
    void addIndex(std::size_t index) { segments_.push_back({{}, index, false}); }
    std::string describe() const {
        if (segments_.empty()) return "/";
        std::string out;
        for (auto it = segments_.rbegin(); it != segments_.rend(); ++it) {
            out += '/';
            if (it->isKey)
                out += it->key;
            else
                out += std::to_string(it->index);
        }
        return out;
    }

private:
    struct Segment {
        std::string_view key;
        std::size_t index;
        bool isKey;
    };
    std::vector<Segment> segments_;
};

}  // namespace param_decode
}  // namespace engine
