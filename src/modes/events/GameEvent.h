#pragma once
// The list of running events: one banner per event of the 36000 reply, in its order, asked
// for each time the list is shown. `instance` is the latest list made. Main thread only.

#include <string>

#include "modes/events/HandleEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GameEvent : public engine::Behaviour {
public:
    static constexpr const char* kBannerTemplate = "Prefabs/EventBannerPrf";
    static constexpr const char* kChristmasBadge = "events#christmas";
    static GameEvent* instance;

    std::string eventPrf = kBannerTemplate;
    engine::ObjRef<engine::Transform> content;

    /// One banner per event; the Christmas badge is lit exactly when "christmas" runs.
    void setData(const EventList& events);
    void OnShowListEvent(bool show);
    /// Asks for the running events (36000).
    void requestEvents();

    /// Builds the list's widgets into `panel` (a header popup).
    static void build(engine::GameObject& panel);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
