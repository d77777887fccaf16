#pragma once
// The animation sequencer: a component that gives its element an entrance or click animation of
// up to five tween channels (fade, scale, rotation, move, colour), all configured in the
// element's template. The channels play side by side (`isParallel`) or one after another in
// stable priority order, smallest first; a channel that is not enabled, or still running,
// completes at once. A looping channel never completes, so in a sequence it holds back the
// channels after it. A play outlives the element: nothing cancels it.
//
// Setup: Awake hands the fade and colour channels the element's graphics and binds scale and
// rotation; the first frame binds the move channel (ComponentStarted and EMPTY only) and, for
// ComponentStarted, plays once. A failed play clears `isAnim`, so clicks work again. Main
// thread only.

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Tasks.h"
#include "shell/CColor.h"
#include "shell/CFade.h"
#include "shell/CMove.h"
#include "shell/CRotation.h"
#include "shell/CScale.h"
#include "shell/LoadType.h"

namespace engine {
class Button;
}

class GUIAnimation : public engine::Behaviour {
public:
    engine::CancelSource tokenCancel;  // cancelled when the component goes; nothing observes it
    LoadType loadType = LoadType::ComponentStarted;
    engine::ObjRef<engine::Button> button;  // found or added for OnButtonClick
    /// Remove this component after a completed play (ComponentStarted only).
    bool DestroyScriptWhenDone = false;
    bool isDispose = true;  // Dispose the channels that are not enabled at setup
    bool isParallel = true;
    std::shared_ptr<CFade> Fade = std::make_shared<CFade>();
    std::shared_ptr<CScale> Scale = std::make_shared<CScale>();
    std::shared_ptr<CRotation> Rotation = std::make_shared<CRotation>();
    std::shared_ptr<CMove> Move = std::make_shared<CMove>();
    std::shared_ptr<CColor> _Color = std::make_shared<CColor>();
    /// After each play started through PlayAllAnim.
    engine::Event<> completionEvent;
    /// The sequential play order: fade, scale, rotation, colour, move after setup.
    std::vector<std::shared_ptr<Abs_Anim>> listAnim;
    bool isAnim = false;  // a play started by this component runs

    /// Starts a play and returns at once (no completion event; isAnim is not checked).
    void PlayAnim();
    /// Plays once, then invokes the completion event.
    engine::Task PlayAllAnim();
    /// Plays the channels once; completes when every channel it started has completed.
    engine::Task StartAnim();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Task playAll(engine::ObjRef<GUIAnimation> self);
    static engine::Task playOnce(engine::ObjRef<GUIAnimation> self);
    void onClick();
    void bindOrDispose(Abs_Anim& channel);
};
