#pragma once
// File work (writes, deletions, folder creation) handed off the main thread. A job touches
// only files and the values moved into it, and returns its failure as text ("" = done); the
// main thread collects the failures after the pool is idle, so logging stays on the main
// thread. Between two groups of jobs the caller waits for idle(): the next step never sees a
// file still being written.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FileWorkPool {
public:
    using Job = std::function<std::string()>;

    virtual ~FileWorkPool() = default;
    /// Main thread. Queues the job; it runs unless stop() comes first.
    virtual void submit(Job job) = 0;
    /// Main thread. True when every submitted job has ended or been dropped.
    virtual bool idle() = 0;
    /// Main thread. Drops the queued jobs that have not started; running ones finish.
    virtual void stop() = 0;
    /// Main thread. The failures since the last call, in completion order.
    virtual std::vector<std::string> takeFailures() = 0;
};

/// A few worker threads over one queue; joined on destruction (queued jobs dropped).
class ThreadFileWorkPool final : public FileWorkPool {
public:
    explicit ThreadFileWorkPool(std::size_t threads = 4);
    ~ThreadFileWorkPool() override;
    ThreadFileWorkPool(const ThreadFileWorkPool&) = delete;
    ThreadFileWorkPool& operator=(const ThreadFileWorkPool&) = delete;

    void submit(Job job) override;
    bool idle() override;
    void stop() override;
    std::vector<std::string> takeFailures() override;

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> queue_;  // taken from the front, in submission order
    std::size_t next_ = 0;
    std::size_t running_ = 0;
    bool closing_ = false;
    std::vector<std::string> failures_;
    std::vector<std::thread> threads_;
};
