#pragma once
// Attribution SDK stand-in: initialise with a developer key and app id, start, and deliver
// install-conversion and app-open data (scripted by tests) to a receiver on the main thread.

#include <functional>
#include <map>
#include <string>

namespace engine::sdk {

class Attribution {
public:
    using Data = std::map<std::string, std::string>;
    struct Receiver {
        std::function<void(const Data&)> onConversionData;
        std::function<void(const std::string&)> onConversionDataFail;
        std::function<void(const Data&)> onAppOpenAttribution;
        std::function<void(const std::string&)> onAppOpenAttributionFailure;
    };

    void setDebugLog(bool on) { debug_ = on; }
    void init(const std::string& developerKey, const std::string& appId, Receiver receiver);
    void start();
    bool started() const { return started_; }
    int startCount() const { return startCount_; }

    // Test control: what the attribution service reports after start.
    void deliverConversionData(Data data);
    void deliverConversionFailure(std::string error);
    void deliverAppOpenAttribution(Data data);
    void deliverAppOpenFailure(std::string error);
    void reset();

private:
    Receiver receiver_;
    bool debug_ = false;
    bool initialised_ = false;
    bool started_ = false;
    int startCount_ = 0;
};

}  // namespace engine::sdk
