#pragma once
// The Christmas event's popup: the time left, and the ways to the exchange, the daily quests,
// the expeditions and the merchants. It is the event's board: the notify push that names
// "christmas" opens it. Main thread only.

#include "data/TimeSpan.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Template;
class Text;
}  // namespace engine

class PopupEventXmas : public engine::Behaviour {
public:
    /// The event board's template, among the "Other/" templates where the screen manager
    /// finds the board the notify push opens ("Scenes/7_Days/" + event id).
    static constexpr const char* kTemplate = "Other/Scenes/7_Days/christmas";

    TimeSpan m_time;
    engine::ObjRef<engine::Text> txtTimeEnd;

    void OnTouchJoinEvent();
    /// Closing is the close button's own hiding.
    void OnTouchClose();
    void OnTouchDaily();
    void OnTouchExpeditions();
    void OnTouchMerchants();

    static engine::GameObject* build(const engine::Template& source);

protected:
    void OnEnable() override;
};
