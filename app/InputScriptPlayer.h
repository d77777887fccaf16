#pragma once
// Plays an input script into the running client, one step after another. Input steps put
// their events into the front end's event queue (Renderer::post...), one event a frame, so
// they take the whole road from SDL's queue to the widget: a tap is a press in one frame and
// the release in the next. Waiting steps look at what each frame showed: the active scene and
// the screens that opened (the screen-open screenshot requests of the game). A wait that runs
// past its time-out fails the script with the line and what was seen instead.
//
// Per frame: postInput before the front end pumps its events, afterFrame once the frame is
// drawn. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "InputScript.h"

namespace engine::render {
class Renderer;
}

class InputScriptPlayer {
public:
    using Shoot = std::function<void(std::string_view label)>;

    explicit InputScriptPlayer(std::vector<InputStep> steps);

    /// Posts this frame's event of the current input step, if any.
    void postInput(engine::render::Renderer& renderer);
    /// `scene`: the active scene after the frame; `screensOpened`: the screens that opened in
    /// it; `shoot` writes a screenshot of the drawn frame.
    void afterFrame(std::string_view scene, const std::vector<std::string>& screensOpened,
                    const Shoot& shoot);

    bool finished() const { return index_ >= steps_.size() && failure_.empty(); }
    /// Why the script failed; empty while it has not.
    const std::string& failure() const { return failure_; }
    /// The step that is running, for a run that ends before the script does.
    std::string currentStep() const;

private:
    void begin();
    /// Whether the current step is done; sets failure_ when it never can be.
    bool complete(std::string_view scene, const Shoot& shoot);
    void fail(const std::string& reason);
    /// Script coordinates in the drawing's pixels (a window may have another size).
    engine::Vec2 toPixels(engine::Vec2 point, const engine::render::Renderer& renderer) const;

    std::vector<InputStep> steps_;
    std::size_t index_ = 0;
    bool started_ = false;
    int framesInStep_ = 0;  // frames run since the step began
    int posted_ = 0;        // events the step has posted
    std::int64_t nextFinger_ = 1;
    std::vector<std::string> screensSinceInput_;
    std::string failure_;
};
