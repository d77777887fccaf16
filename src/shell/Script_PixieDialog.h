#pragma once
// A small pixie speech bubble outside the tutorial: one message shown for a number of seconds,
// then hidden, then an optional action. The bubble survives scene changes; Instance is the
// one created last. Main thread only.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Text;
}

class Script_PixieDialog : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Tutorial/PixieDialog";
    static Script_PixieDialog* Instance;

    engine::ObjRef<engine::GameObject> content;
    engine::ObjRef<engine::Text> text;

    /// Shows str, waits `second` seconds on the scheduler, hides and runs the action.
    void showText_InDuration(const std::string& str, int second,
                             std::function<void()> actionAfterDuration = {});
    /// Registers the bubble's template.
    static void registerTemplate();
    /// The bubble, made from its template on first use.
    static Script_PixieDialog* ensure();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine hideAfter(engine::ObjRef<Script_PixieDialog> self, float seconds,
                                     std::function<void()> action);
    engine::RoutineHandle shown_;
};
