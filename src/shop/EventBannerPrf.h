#pragma once
// One running event on the home screen: its picture, a live "ends in" text, its red dot and
// its slide-in. The text is rewritten only when the whole second shown changes; at zero it
// stops at its last value. A tap opens the event's screen. Main thread only.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
class Template;
}  // namespace engine
class C_Node;

class EventBannerPrf : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/EventBannerPrf";
    static constexpr const char* kSlideIn = "eventBannerSlideIn";

    engine::ObjRef<engine::Image> BannerImg;
    engine::ObjRef<engine::Text> EventTime;
    engine::ObjRef<C_Node> noti;  // optional red dot
    double time = 0;              // seconds left
    std::string eventId;

    /// Sets the banner up for one event of `count`: picture, time, place in the list and
    /// slide-in, red dot "events#" + id.
    void setData(const std::string& id, std::int32_t seconds, std::size_t count);
    /// Shows the text for the whole seconds left.
    void setTxtTime(std::int32_t seconds);
    /// Opens the event's screen by its id.
    void onClick() const;

    /// Where a banner of this id goes among `count` banners (-1: unchanged) and after how many
    /// seconds it slides in (negative: no slide-in).
    struct SlideIn {
        int index = -1;
        float delay = -1;
    };
    static SlideIn slideInOf(const std::string& id, std::size_t count);

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Update() override;

private:
    void slideIn();
    std::int32_t shownSecond_ = -1;
};
