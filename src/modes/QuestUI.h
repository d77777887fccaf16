#pragma once
// The quest screen's frame: three tabs (daily 0, weekly 1, all-time 2), each with its panel
// and tab button. The selected tab's button takes no taps; only its panel shows. While shown
// the screen is the header's current popup (3). The quest lists inside the panels are not
// built here. Main thread only.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class QuestUI : public engine::Behaviour {
public:
    static constexpr std::int32_t kDaily = 0;
    static constexpr std::int32_t kWeekly = 1;
    static constexpr std::int32_t kAllTime = 2;
    /// The header's popup number of this screen.
    static constexpr std::int32_t kPopupId = 3;

    static QuestUI* instance;

    engine::ObjRef<engine::GameObject> NodeDailyQuest;
    engine::ObjRef<engine::GameObject> NodeWeeklyQuest;
    engine::ObjRef<engine::GameObject> NodeAllTimeQuest;
    /// Tab buttons by quest kind.
    std::array<engine::ObjRef<engine::Button>, 3> ArrayButton;
    std::int32_t currType = kDaily;

    /// Marks the tab of that kind as selected.
    void ControlBtn(std::int32_t kind);
    void OnTouchDaily();
    void OnTouchWeekly();
    void OnTouchAllTime();
    /// Hides the screen.
    void CloseBox();

    /// The screen's widget tree under `parent` on a canvas of its own, bound and hidden.
    static QuestUI* create(engine::Transform* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void showTab(std::int32_t kind);
};
