#pragma once
// The input script of --input-script: one step a line, played in order while the client runs
// (docs/input-script.md gives the format). A script is outside input: it is read whole and
// checked before the run starts, and the first bad line is refused with its number.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/ui/KeyCode.h"

/// The canvas the coordinates of a script are given in: x to the right and y down from the top
/// left corner, as a screenshot reads.
inline constexpr int kScriptCanvasWidth = 1280;
inline constexpr int kScriptCanvasHeight = 720;

// Time-outs of the waiting steps when the line gives none, in frames (60 a second).
inline constexpr int kDefaultSceneTimeoutFrames = 1800;
inline constexpr int kDefaultScreenTimeoutFrames = 600;
inline constexpr int kDefaultObjectTimeoutFrames = 600;
/// The longest wait, drag or time-out a line may ask for, in frames (an hour).
inline constexpr int kMaxScriptFrames = 216'000;
/// Larger files are refused unread.
inline constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

struct InputStep {
    enum class Kind : std::uint8_t {
        Tap,         // the left mouse button pressed and released at `from`
        Touch,       // a finger down and up at `from`
        Drag,        // the left button pressed at `from`, moved over `frames`, released at `to`
        Key,         // `key` pressed and released
        Text,        // `name` typed into the focused field
        Wait,        // `frames` frames pass
        WaitScene,   // the active scene is `name`, within `frames`
        WaitScreen,  // the screen `name` opens after the last input step, within `frames`
        WaitObject,  // an active object named `name` is in the scene, within `frames`
        Screenshot,  // a screenshot labelled `name`
    };
    Kind kind = Kind::Wait;
    int line = 0;  // in the file, from 1
    engine::Vec2 from{};
    engine::Vec2 to{};
    int frames = 0;
    engine::KeyCode key = engine::KeyCode::None;
    std::string name;
};

/// The steps of a script's text; nullopt with `error` ("line N: ...") at the first bad line.
std::optional<std::vector<InputStep>> parseInputScript(std::string_view text, std::string& error);

/// Reads and parses a script file; nullopt with `error` when it cannot be read or is bad.
std::optional<std::vector<InputStep>> loadInputScript(const std::filesystem::path& file,
                                                      std::string& error);

/// The step as a script line would give it (for the log and messages).
std::string describeStep(const InputStep& step);
