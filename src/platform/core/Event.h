#pragma once
// Event<Args...>: a list of listeners called in the order they were added. Changes made while
// the event is being invoked (add, remove, removeAll) take effect from the next invoke: the
// running invoke calls exactly the listeners present when it began. A one-shot listener runs
// once, on the first invoke after it was added. Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;  // 0 is never a listener

    ListenerId add(Listener listener) { return insert(std::move(listener), false); }
    /// Called on the next invoke only, then removed.
    ListenerId addOnce(Listener listener) { return insert(std::move(listener), true); }

    /// Removes one listener; an unknown or already removed id changes nothing.
    void remove(ListenerId id) {
        for (const auto& entry : entries_) {
            if (entry->id == id && entry->removedAt == kLive) retire(*entry);
        }
        compactIfIdle();
    }
    void removeAll() {
        for (const auto& entry : entries_) {
            if (entry->removedAt == kLive) retire(*entry);
        }
        compactIfIdle();
    }

    /// Calls every listener present when the call began, in order. An invoke from inside a
    /// listener (re-entry) does the same with the list as it is then.
    void invoke(Args... args) {
        const std::uint64_t serial = ++serial_;
        const std::size_t count = entries_.size();
        ++depth_;
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (entry.addedAt >= serial || entry.removedAt < serial || (entry.once && entry.fired))
                continue;
            if (entry.once) {
                entry.fired = true;
                if (entry.removedAt == kLive) retire(entry);
            }
            // Entries live on the heap, so the running listener stays put while it adds
            // others; removals only stamp it, and compaction waits until no invoke runs.
            entry.listener(args...);
        }
        --depth_;
        compactIfIdle();
    }

    std::size_t listenerCount() const {
        std::size_t live = 0;
        for (const auto& entry : entries_) live += entry->removedAt == kLive ? 1 : 0;
        return live;
    }

private:
    static constexpr std::uint64_t kLive = std::numeric_limits<std::uint64_t>::max();

    struct Entry {
        ListenerId id;
        Listener listener;
        bool once;
        std::uint64_t addedAt;            // the invoke serial when added; later invokes call it
        std::uint64_t removedAt = kLive;  // the invoke serial when removed
        bool fired = false;
    };

    ListenerId insert(Listener listener, bool once) {
        if (!listener) return 0;
        const ListenerId id = nextId_++;
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(listener), once, serial_}));
        return id;
    }
    void retire(Entry& entry) {
        entry.removedAt = serial_;
        haveRetired_ = true;
    }
    void compactIfIdle() {
        if (depth_ > 0 || !haveRetired_) return;
        std::erase_if(entries_, [](const auto& entry) { return entry->removedAt != kLive; });
        haveRetired_ = false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;  // nothing allocated before the first add
    ListenerId nextId_ = 1;
    std::uint64_t serial_ = 0;
    int depth_ = 0;
    bool haveRetired_ = false;
};

}  // namespace engine
