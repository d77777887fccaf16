#pragma once
// The list of running events: one banner per event of the 36000 reply, asked for each time the
// list is shown; the banners that have a place of their own then take it. `instance` is the
// latest list made. Main thread only.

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
    using Events = EventList;
    static constexpr const char* kChristmasBadge = "events#christmas";
    static GameEvent* instance;

    std::string eventPrf = kBannerTemplate;
    engine::ObjRef<engine::Transform> content;

    /// The banners replaced by one per event; the Christmas badge is lit exactly when
    /// "christmas" runs.
    void setData(const EventList& events);
    void OnShowListEvent(bool show);
    /// Asks for the running events (36000).
    void requestEvents();

    /// Builds the list's widgets into `panel` (a header popup).
    static GameEvent* build(engine::GameObject& panel);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
