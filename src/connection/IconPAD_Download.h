#pragma once
// The home screen's draggable badge with the later asset packs' progress: once started it
// samples PAD_Manager::GetPercentDownload every 0.5 s and hides itself once the packs are all
// in (a build with all content inside never samples). Its text rounds the percentage up; its
// fill does not. A drag moves it with the pointer while the pointer stays 50 pixels inside
// the screen, and the drag's end leaves it at the last such place. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class IconPAD_Download : public engine::Behaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr float kScreenMargin = 50.0f;  // pixels
    static constexpr float kDragLogSeconds = 0.25f;

    /// The remembered position (screen pixels).
    engine::Vec3 position{};
    /// Seconds since the last drag log line.
    float timeCount = 0;
    engine::ObjRef<engine::Image> imgPercentDown;
    engine::ObjRef<engine::Text> txtPercent;

    /// Shows the badge with the progress (0 to 1): fill p, text ceil(p * 100) + "%"; from 1
    /// on it hides and shows "100%".
    void UpdatePercent(float percent);

    /// The badge as an object tree (a filled ring and its percentage) under the parent.
    static IconPAD_Download* create(engine::Transform* parent);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Routine checkProgress();
    void hide();
};
