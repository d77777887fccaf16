#include "platform/net/ParamArena.h"

#include <algorithm>
#include <new>

#include "platform/core/Assert.h"

namespace engine {
namespace {

// Blocks double from the first size up to the largest, which stays below the point where the
// system allocator maps pages per call. A request too big for a block gets one of its own.
constexpr std::size_t kFirstBlockBytes = 1024;
constexpr std::size_t kLargestBlockBytes = 64 * 1024;

}  // namespace

// A block's bytes follow its header.
struct alignas(std::max_align_t) ParamArena::Block {
    Block* next;
    std::byte* data() { return reinterpret_cast<std::byte*>(this + 1); }
};

// The first block follows the arena in the same allocation: a small reply costs one.
ParamArena* ParamArena::create() {
    void* memory = ::operator new(sizeof(ParamArena) + kFirstBlockBytes);
    auto* arena = new (memory) ParamArena();
    arena->block_ = reinterpret_cast<std::byte*>(arena + 1);
    arena->size_ = kFirstBlockBytes;
    arena->nextSize_ = kFirstBlockBytes * 2;
    return arena;
}

ParamArena::~ParamArena() {
    while (blocks_ != nullptr) {
        Block* next = blocks_->next;
        ::operator delete(blocks_);
        blocks_ = next;
    }
}

void ParamArena::destroy() noexcept {
    this->~ParamArena();
    ::operator delete(static_cast<void*>(this));
}

void* ParamArena::allocateSlow(std::size_t bytes, std::size_t align) {
    ENGINE_ASSERT(align <= alignof(std::max_align_t), "parameter arena: over-aligned request");
    if (bytes > static_cast<std::size_t>(-1) / 2) throw std::bad_alloc();
    const bool ownBlock = bytes > kLargestBlockBytes / 2;
    const std::size_t blockBytes = ownBlock ? bytes : std::max(nextSize_, bytes);
    auto* block = static_cast<Block*>(::operator new(sizeof(Block) + blockBytes));
    block->next = blocks_;
    blocks_ = block;
    if (ownBlock) return block->data();  // the block being carved stays current
    nextSize_ = std::min(nextSize_ * 2, kLargestBlockBytes);
    block_ = block->data();
    size_ = blockBytes;
    used_ = bytes;
    return block_;
}

}  // namespace engine
