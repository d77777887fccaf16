#pragma once
// The C allocator's settings for the client's pattern of memory use: large trees of small
// blocks that live a moment (a decoded reply, a parsed table) and come back at once. By default
// glibc hands the freed top of its heap back to the system when the tree is freed and faults
// the same pages in again for the next one; here it keeps up to kKeptHeapBytes of it.

#include <cstddef>

namespace engine::heap {

/// Freed heap kept for reuse rather than returned to the system.
inline constexpr std::size_t kKeptHeapBytes = std::size_t{32} << 20;
/// Blocks from this size up are mapped on their own and returned as soon as they are freed.
inline constexpr std::size_t kOwnMappingBytes = std::size_t{4} << 20;

/// Applies the settings; call once, first thing in main. False when the allocator does not take
/// them (a sanitizer's allocator replaces glibc's), which changes speed only.
bool configure();

}  // namespace engine::heap
