#pragma once
// The arena's opponent popup: the ticket count, the offered opponents by points (highest
// first, the answer's order among equals), a refresh locked for 3 s after each use, and the
// way to the ticket purchase. Main thread only.

#include <vector>

#include "modes/M_RankL.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine

class PopupChallenge : public engine::Behaviour {
public:
    static constexpr float kRefreshLockSeconds = 3.0f;

    engine::ObjRef<engine::Text> txtTicket;
    engine::ObjRef<engine::Transform> content;
    engine::ObjRef<engine::ScrollRect> scroll;
    const engine::Template* itemPrefab = nullptr;
    engine::ObjRef<engine::Button> btnRefresh;
    /// The routine that unlocks the refresh button.
    engine::RoutineHandle timing;

    void SetData(std::vector<M_RankL> opponents);
    void UpdateTicket();
    void OnTouchRefresh();
    void OnTouchBuyTicket();
    void OnTouchClose();
    void ExtennsionClickAvatar(const M_RankL& record);

    /// The opponents by points, highest first, stable among equals.
    static void sortByPoints(std::vector<M_RankL>& opponents);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
