#include "platform/render/ScreenshotRequests.h"

#include <algorithm>

namespace engine::render {
namespace {

std::vector<std::string>& pending() {
    static std::vector<std::string> requests;
    return requests;
}

bool keptInFileName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

}  // namespace

std::string screenshotLabel(std::string_view label) {
    if (label.empty()) return "screen";
    std::string name(label);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !keptInFileName(c); }, '_');
    return name;
}

void requestScreenshot(std::string_view label) {
    auto& requests = pending();
    // Nobody is taking them (no screenshot folder): keep the newest, bounded.
    if (requests.size() >= kMaxPendingScreenshots) requests.erase(requests.begin());
    requests.push_back(screenshotLabel(label));
}

void takeScreenshotRequests(std::vector<std::string>& out) {
    out.clear();
    out.swap(pending());
}

}  // namespace engine::render
