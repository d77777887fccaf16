#pragma once
// The home screen's strip of running events: one banner per event of the server's list, in
// the list's order (the banners then take their own places). Asks for the list each time it is
// shown. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class GameEvent : public engine::Behaviour {
public:
    static GameEvent* instance;
    using Events = std::vector<std::pair<std::string, std::int32_t>>;  // id, seconds left

    engine::ObjRef<engine::GameObject> content;  // the banners' holder

    /// Replaces the banners by one per event; the red dot "events#christmas" follows whether
    /// "christmas" is among them.
    void setData(const Events& events);

    /// The strip on the home header.
    static GameEvent* build(engine::Transform* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
