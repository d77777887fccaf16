#include "platform/core/Assert.h"

#include <cstdlib>
#include <mutex>

#include "platform/core/Log.h"

namespace engine {
namespace {

void abortingHandler(const AssertFailure& failure) {
    log::write(LogChannel::Engine, LogLevel::Error,
               log::concat(failure.file, ":", failure.line,
                           ": assertion failed: ", failure.condition, ": ", failure.message));
    std::abort();
}

std::mutex handlerMutex;
AssertHandler& currentHandler() {
    static AssertHandler handler = abortingHandler;
    return handler;
}

}  // namespace

AssertHandler setAssertHandler(AssertHandler handler) {
    const std::lock_guard lock(handlerMutex);
    AssertHandler previous = std::move(currentHandler());
    currentHandler() = handler ? std::move(handler) : AssertHandler(abortingHandler);
    return previous;
}

void reportAssert(const AssertFailure& failure) {
    AssertHandler handler;
    {
        const std::lock_guard lock(handlerMutex);
        handler = currentHandler();
    }
    handler(failure);
}

}  // namespace engine
