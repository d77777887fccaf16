#pragma once
// Screenshot requests from the game to the front end: the shell asks for one when a screen
// opens, and the executable (when it writes screenshots) takes them after the frame's draw.
// With no front end taking them, requests are dropped once more than kMaxPending wait.
// Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

inline constexpr std::size_t kMaxPendingScreenshots = 64;

/// `label` names the file: characters other than letters, digits, '-' and '_' become '_',
/// and an empty label becomes "screen".
void requestScreenshot(std::string_view label);

/// Moves the labels requested since the last call into `out` (cleared first), oldest first.
void takeScreenshotRequests(std::vector<std::string>& out);

/// The label as requestScreenshot stores it.
std::string screenshotLabel(std::string_view label);

}  // namespace engine::render
