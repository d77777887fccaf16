// Linked into every benchmark program: the code measured runs under the allocator settings the
// client sets first thing in main, peers included.
#include "platform/core/Heap.h"

namespace {

const bool configured = engine::heap::configure();

}  // namespace
