#include "platform/core/MainThread.h"

#include <exception>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> draining;  // main thread only; kept for its capacity
};

Queue& queue() {
    static Queue instance;
    return instance;
}

}  // namespace

void MainThread::post(std::function<void()> work) {
    if (!work) return;
    Queue& q = queue();
    const std::lock_guard lock(q.mutex);
    q.posted.push_back(std::move(work));
}

std::size_t MainThread::pendingCount() {
    Queue& q = queue();
    const std::lock_guard lock(q.mutex);
    return q.posted.size();
}

void MainThread::drain() {
    Queue& q = queue();
    {
        const std::lock_guard lock(q.mutex);
        if (q.posted.empty()) return;
        q.draining.swap(q.posted);
    }
    for (auto& work : q.draining) {
        try {
            work();
        } catch (const std::exception& e) {
            log::error("exception in posted main-thread work: ", e.what());
        } catch (...) {
            log::error("unknown exception in posted main-thread work");
        }
    }
    q.draining.clear();
}

void MainThread::reset() {
    Queue& q = queue();
    std::vector<std::function<void()>> dropped;
    {
        const std::lock_guard lock(q.mutex);
        dropped.swap(q.posted);
    }
    q.draining.clear();
}

}  // namespace engine
