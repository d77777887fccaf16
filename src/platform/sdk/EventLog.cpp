#include "platform/sdk/EventLog.h"

#include <fstream>

#include "platform/core/Log.h"

namespace engine::sdk {

void EventLog::record(const std::string& sdk, const std::string& event, ParamObject params) {
    ParamObject line;
    line.putText("sdk", sdk);
    line.putText("event", event);
    line.putObject("params", std::move(params));
    if (!path_.empty()) {
        std::ofstream out(path_, std::ios::app);
        if (out) {
            out << line.toJson() << '\n';
        } else {
            log::error("event log: cannot append to ", path_);
        }
    }
    events_.push_back(std::move(line));
}

std::vector<ParamObject> EventLog::find(const std::string& sdk, const std::string& event) const {
    std::vector<ParamObject> found;
    for (const ParamObject& line : events_) {
        if (line.getText("sdk") == sdk && line.getText("event") == event) found.push_back(line);
    }
    return found;
}

EventLog& eventLog() {
    static EventLog log;
    return log;
}

}  // namespace engine::sdk
