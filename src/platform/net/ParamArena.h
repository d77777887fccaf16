#pragma once
// The memory of one decoded parameter tree. Its containers are carved from a few large blocks
// rather than one heap allocation each, and the blocks go back together when the last
// container carved from them is gone.
//
// Ownership: every container carved from an arena holds a reference through its allocator, so
// a part moved out of the tree keeps the blocks alive after the root has died. A copy goes to
// the heap and holds none. The count is not atomic: a tree and the parts moved out of it stay
// on one thread (the client decodes and reads on the main thread).

#include <cstddef>
#include <memory>
#include <type_traits>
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
};

/// Allocates from an arena, or from the heap when it has none (a container built by hand, or
/// a copy). Moving hands the reference on; copying takes another.
template <class T>
class ParamAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;
    using is_always_equal = std::false_type;

    ParamAllocator() noexcept = default;
    explicit ParamAllocator(ParamArena* arena) noexcept : arena_(arena) {
        if (arena_) arena_->retain();
    }
    template <class U>
    ParamAllocator(const ParamAllocator<U>& other) noexcept  // NOLINT: rebinding is implicit
        : ParamAllocator(other.arena()) {}
    ParamAllocator(const ParamAllocator& other) noexcept : ParamAllocator(other.arena_) {}
    ParamAllocator(ParamAllocator&& other) noexcept : arena_(other.arena_) {
        other.arena_ = nullptr;
    }
    ParamAllocator& operator=(const ParamAllocator& other) noexcept {
        ParamAllocator copy(other);
        std::swap(arena_, copy.arena_);
        return *this;
    }
    ParamAllocator& operator=(ParamAllocator&& other) noexcept {
        std::swap(arena_, other.arena_);
        return *this;
    }
    ~ParamAllocator() {
        if (arena_) arena_->release();
    }

    /// A copied container lives on the heap: it must not pin the tree it was copied from.
    ParamAllocator select_on_container_copy_construction() const { return {}; }

    T* allocate(std::size_t count) {
        if (!arena_) return std::allocator<T>().allocate(count);
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(arena_->allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* pointer, std::size_t count) noexcept {
        if (!arena_) std::allocator<T>().deallocate(pointer, count);
        // Arena memory goes back with the arena.
    }

    ParamArena* arena() const { return arena_; }

    template <class U>
    friend bool operator==(const ParamAllocator& a, const ParamAllocator<U>& b) {
        return a.arena() == b.arena();
    }

private:
    ParamArena* arena_ = nullptr;
};

/// The vectors a parameter tree stores: from its arena when decoded, else from the heap.
template <class T>
using ParamVector = std::vector<T, ParamAllocator<T>>;

}  // namespace engine
