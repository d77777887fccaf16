#pragma once
// The memory of one decoded parameter tree. Its containers are carved from a few large blocks
// rather than one heap allocation each, and the blocks go back together with the tree.
//
// Ownership: the root's storage holds the arena (a count of holders, so moving the root on
// keeps the blocks); the containers inside borrow it. That is sound because the parts of a tree
// are reachable only read-only through their root, and a copy of a part goes to the heap: no
// part can leave the tree. When the decoder made nothing inside that owns heap memory (long
// texts or keys), the parts are dropped with the blocks, unvisited. The count is not atomic: a
// tree stays on one thread (the client decodes and reads on the main thread).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class alignas(std::max_align_t) ParamArena {
public:
    ParamArena(const ParamArena&) = delete;
    ParamArena& operator=(const ParamArena&) = delete;

    /// A new arena nobody references yet: the first allocator made from it takes it.
    static ParamArena* create();

    /// Bump allocation; `align` is at most alignof(std::max_align_t).
    void* allocate(std::size_t bytes, std::size_t align) {
        const std::size_t offset = (used_ + align - 1) & ~(align - 1);
        if (offset <= size_ && bytes <= size_ - offset) [[likely]] {
            used_ = offset + bytes;
            return block_ + offset;
        }
        return allocateSlow(bytes, align);
    }

    /// Set once the decoder is done when no part holds heap memory: the parts then need no
    /// destructors, and the tree is freed without walking it.
    void markPartsFreeOfHeap() { partsFreeOfHeap_ = true; }
    bool partsFreeOfHeap() const { return partsFreeOfHeap_; }

    void retain() noexcept { ++references_; }
    void release() noexcept {
        if (--references_ == 0) destroy();
    }

private:
    struct Block;
    ParamArena() = default;
    ~ParamArena();
    [[gnu::noinline]] void* allocateSlow(std::size_t bytes, std::size_t align);
    [[gnu::noinline]] void destroy() noexcept;

    std::size_t references_ = 0;
    Block* blocks_ = nullptr;     // every block, newest first
    std::byte* block_ = nullptr;  // the block being carved
    std::size_t size_ = 0;
    std::size_t used_ = 0;
    std::size_t nextSize_ = 0;
    bool partsFreeOfHeap_ = false;
};

/// Allocates from an arena, or from the heap when it has none (a container built by hand, or
/// a copy). A holding allocator (a root's) keeps the arena alive; a borrowing one (a part's)
/// does not. Moving hands the reference on; copying takes another.
template <class T>
class ParamAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;
    using is_always_equal = std::false_type;

    ParamAllocator() noexcept = default;
    /// Holds `arena`.
    explicit ParamAllocator(ParamArena* arena) noexcept
        : tagged_(reinterpret_cast<std::uintptr_t>(arena) | kHolds) {
        arena->retain();
    }
    /// Borrows `arena`, which the root of the tree being decoded holds.
    static ParamAllocator borrowing(ParamArena* arena) noexcept {
        ParamAllocator borrowed;
        borrowed.tagged_ = reinterpret_cast<std::uintptr_t>(arena);
        return borrowed;
    }
    template <class U>
    ParamAllocator(const ParamAllocator<U>& other) noexcept  // NOLINT: rebinding is implicit
        : tagged_(other.tagged()) {
        if (holds()) arena()->retain();
    }
    ParamAllocator(const ParamAllocator& other) noexcept : tagged_(other.tagged_) {
        if (holds()) arena()->retain();
    }
    ParamAllocator(ParamAllocator&& other) noexcept : tagged_(other.tagged_) { other.tagged_ = 0; }
    ParamAllocator& operator=(const ParamAllocator& other) noexcept {
        ParamAllocator copy(other);
        std::swap(tagged_, copy.tagged_);
        return *this;
    }
    ParamAllocator& operator=(ParamAllocator&& other) noexcept {
        std::swap(tagged_, other.tagged_);
        return *this;
    }
    ~ParamAllocator() {
        if (holds()) arena()->release();
    }

    /// A copied container lives on the heap: it must not depend on the tree it was copied from.
    ParamAllocator select_on_container_copy_construction() const { return {}; }

    T* allocate(std::size_t count) {
        if (tagged_ == 0) return std::allocator<T>().allocate(count);
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(arena()->allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* pointer, std::size_t count) noexcept {
        if (tagged_ == 0) std::allocator<T>().deallocate(pointer, count);
        // Arena memory goes back with the arena.
    }
    /// A part's elements need no destructor when the decoder made nothing that owns heap.
    template <class U>
    void destroy(U* pointer) noexcept {
        if (!holds() && tagged_ != 0 && arena()->partsFreeOfHeap()) return;
        pointer->~U();
    }

    ParamArena* arena() const { return reinterpret_cast<ParamArena*>(tagged_ & ~kHolds); }
    std::uintptr_t tagged() const { return tagged_; }

    template <class U>
    friend bool operator==(const ParamAllocator& a, const ParamAllocator<U>& b) {
        return a.arena() == b.arena();
    }

private:
    static constexpr std::uintptr_t kHolds = 1;  // arenas are aligned: the low bit is free
    bool holds() const { return (tagged_ & kHolds) != 0; }

    std::uintptr_t tagged_ = 0;
};

/// The vectors a parameter tree stores: from its arena when decoded, else from the heap.
template <class T>
using ParamVector = std::vector<T, ParamAllocator<T>>;

}  // namespace engine
