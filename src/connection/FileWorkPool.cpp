#include "connection/FileWorkPool.h"

#include <exception>
#include <utility>

namespace {

std::string runGuarded(const FileWorkPool::Job& job) {
    try {
        return job();
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

}  // namespace

ThreadFileWorkPool::ThreadFileWorkPool(std::size_t threads) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

ThreadFileWorkPool::~ThreadFileWorkPool() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        queue_.clear();
        next_ = 0;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void ThreadFileWorkPool::submit(Job job) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool ThreadFileWorkPool::idle() {
    const std::lock_guard lock(mutex_);
    return next_ == queue_.size() && running_ == 0;
}

void ThreadFileWorkPool::stop() {
    const std::lock_guard lock(mutex_);
    queue_.clear();
    next_ = 0;
}

std::vector<std::string> ThreadFileWorkPool::takeFailures() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void ThreadFileWorkPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || next_ < queue_.size(); });
        if (closing_) return;
        Job job = std::move(queue_[next_++]);
        if (next_ == queue_.size()) {
            queue_.clear();
            next_ = 0;
        }
        ++running_;
        lock.unlock();
        std::string failure = runGuarded(job);
        lock.lock();
        --running_;
        if (!failure.empty()) failures_.push_back(std::move(failure));
    }
}
