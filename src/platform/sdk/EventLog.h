#pragma once
// Where the analytics, attribution, publisher and push stand-ins report what the game told
// them: one JSON object per line in a file (when a path is set) and in memory for tests.
// Tokens and receipts are never written: callers pass only what may be kept.

#include <string>
#include <vector>

#include "platform/net/ParamObject.h"

namespace engine::sdk {

class EventLog {
public:
    /// Appends to this file from now on; empty path keeps the log in memory only.
    void setPath(std::string path) { path_ = std::move(path); }
    /// Records {"sdk": sdk, "event": event, "params": params}.
    void record(const std::string& sdk, const std::string& event, ParamObject params = {});

    const std::vector<ParamObject>& events() const { return events_; }
    /// Events of one sdk with one name, in order.
    std::vector<ParamObject> find(const std::string& sdk, const std::string& event) const;
    void clear() { events_.clear(); }

private:
    std::string path_;
    std::vector<ParamObject> events_;
};

EventLog& eventLog();

}  // namespace engine::sdk
