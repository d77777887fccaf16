#include "platform/core/Heap.h"

#include <malloc.h>

namespace engine::heap {

bool configure() {
    // Setting either value also stops glibc from moving both thresholds on its own.
    const bool trimSet = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptHeapBytes)) == 1;
    const bool mmapSet = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes)) == 1;
    return trimSet && mmapSet;
}

}  // namespace engine::heap
