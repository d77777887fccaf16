#pragma once
// Counts the program's heap allocations, so a test or benchmark can show that a path
// allocates nothing. Linking the allocation_counter library replaces the global allocation
// functions with ones that count and forward to malloc (the sanitizers' heap checks stay; only
// their new/delete mismatch check is lost in that program).

#include <cstdint>

namespace testing_support {

/// Every operator new call since the program started, from any thread.
std::int64_t allocationCount();

/// The allocations made between construction and `count()`.
class AllocationScope {
public:
    AllocationScope() : start_(allocationCount()) {}
    std::int64_t count() const { return allocationCount() - start_; }

private:
    std::int64_t start_;
};

}  // namespace testing_support
