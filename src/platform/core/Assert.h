#pragma once
// Programmer errors: ENGINE_ASSERT checks a condition in every build and reports through a
// replaceable handler. The default handler logs and aborts; tests install a recording handler
// so misuse can be asserted. Code after a failed assert must still return a null result.

#include <functional>
#include <string_view>

namespace engine {

struct AssertFailure {
    std::string_view condition;
    std::string_view message;
    std::string_view file;
    int line;
};

using AssertHandler = std::function<void(const AssertFailure&)>;

/// Installs a handler and returns the previous one (nullptr restores the aborting default).
AssertHandler setAssertHandler(AssertHandler handler);
void reportAssert(const AssertFailure& failure);

}  // namespace engine

#define ENGINE_ASSERT(cond, message)                                                 \
    do {                                                                             \
        if (!(cond)) ::engine::reportAssert({#cond, (message), __FILE__, __LINE__}); \
    } while (false)
