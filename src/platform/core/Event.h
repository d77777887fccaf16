#pragma once
// Event<Args...>: a list of listeners called in the order they were added. A listener added,
// removed or cleared while the event is being invoked takes effect from the next invoke, so a
// handler may safely change the list it is called from (remove itself, add another, clear all).
// A one-shot listener is removed after its first call. Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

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
        for (Entry& entry : entries_) {
            if (entry.id == id && entry.live) retire(entry);
        }
        compactIfIdle();
    }
    void removeAll() {
        for (Entry& entry : entries_) {
            if (entry.live) retire(entry);
        }
        compactIfIdle();
    }

    /// Calls every listener present when the call began, in order. An invoke from inside a
    /// listener (re-entry) runs the current list the same way.
    void invoke(Args... args) {
        const std::size_t count = entries_.size();
        ++depth_;
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            if (!entry.live) continue;
            if (entry.once) retire(entry);
            // A deque keeps the running listener in place while it adds others; removals
            // only flag it, and compaction waits until no invoke is running.
            entry.listener(args...);
        }
        --depth_;
        compactIfIdle();
    }

    std::size_t listenerCount() const {
        std::size_t live = 0;
        for (const Entry& entry : entries_) live += entry.live ? 1 : 0;
        return live;
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool once;
        bool live = true;
    };

    ListenerId insert(Listener listener, bool once) {
        if (!listener) return 0;
        const ListenerId id = nextId_++;
        entries_.push_back(Entry{id, std::move(listener), once});
        return id;
    }
    void retire(Entry& entry) {
        entry.live = false;
        haveRetired_ = true;
    }
    void compactIfIdle() {
        if (depth_ > 0 || !haveRetired_) return;
        std::erase_if(entries_, [](const Entry& entry) { return !entry.live; });
        haveRetired_ = false;
    }

    std::deque<Entry> entries_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
    bool haveRetired_ = false;
};

}  // namespace engine
