#pragma once
// The no-network overlay shown after a dropped game connection: a screen-wide dimmer that
// takes the touches behind it, the term "ERR_C6" and a "retry" button. While it is up it
// reconnects by itself to the last game server, after 1, 2, 4, 8, 16 and then every 30 s of
// real time; the button tries at once and starts the delays again. A successful connection
// logs in again as a re-login, whose success hides the overlay. Over a fight it also offers
// "Quit", which leaves the fight for the home while the overlay goes on trying. Main thread
// only.

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class NoNetworkOverlay : public engine::Behaviour {
public:
    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kLongestRetrySeconds = 30.0f;
    /// Canvas order: above the screens and dialogs, like the loading overlays.
    static constexpr int kSortingOrder = 900;

    /// The wait before automatic try number `attempt` (0 first): doubling from 1 s, at most
    /// 30 s.
    static float retryDelay(int attempt);

    /// The overlay's widget tree under `parent`, inactive.
    static NoNetworkOverlay* create(engine::Transform* parent);

    engine::ObjRef<engine::Text> message;
    engine::ObjRef<engine::Button> reconnectButton;
    engine::ObjRef<engine::Text> reconnectCaption;
    engine::ObjRef<engine::Button> quitButton;
    engine::ObjRef<engine::Text> quitCaption;

    /// The button: reconnects now and restarts the delays.
    void OnTouchReconnect();
    /// Tries made since the overlay was shown (automatic and by the button).
    int attempts() const { return attempts_; }
    /// Shows "Quit" with its action (run once, then the button goes); hidden again with none
    /// and whenever the overlay hides.
    void setQuitAction(std::function<void()> action);
    void OnTouchQuit();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine retryLoop(engine::ObjRef<NoNetworkOverlay> overlay);
    void reconnect();

    engine::RoutineHandle retry_;
    int attempts_ = 0;
    std::function<void()> quit_;
};
