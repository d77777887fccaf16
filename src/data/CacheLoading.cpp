#include "data/CacheLoading.h"

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace cache_loading {

engine::Routine load(std::function<bool()> isLoaded, std::function<void()> request,
                     std::function<bool()> condition, std::string name) {
    if (isLoaded()) co_return;
    request();
    while (true) {
        engine::log::info("Cache: Loading...: ", name);
        if (condition()) co_return;
        co_await engine::NextFrame();
    }
}

engine::Routine loadAndWait(std::function<bool()> isLoaded, std::function<void()> request,
                            std::function<bool()> condition, std::string name) {
    co_await engine::scheduler().start(
        load(std::move(isLoaded), std::move(request), std::move(condition), std::move(name)),
        engine::Segment::Update);
}

}  // namespace cache_loading
