#pragma once
// One banner of the special-offer strip. It shows one of three states: locked (its tap tells
// the offer's condition), open (its tap asks for the offer and opens its board; in its last
// day it counts down once per second and hides itself at zero) or hidden. A notification
// banner opens its board directly. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "data/TimeSpan.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class C_Node;

class SpecialEventBannerPrf : public engine::Behaviour {
public:
    static constexpr const char* kBadgeParent = "SpEvents";

    engine::ObjRef<engine::GameObject> LockImg;
    /// The banner's button; hiding its object hides the banner.
    engine::ObjRef<engine::Button> btn;
    engine::ObjRef<engine::Text> Txt_Time;  // optional countdown text
    engine::RoutineHandle mecHandle;
    std::function<void()> action;
    engine::ObjRef<C_Node> noti;  // optional red dot
    /// The banner's own offer id, set by the template.
    std::string id;

    /// Locked and shown; a tap shows the term "condition_" + id as a notice.
    void ResetUI();
    /// Opens the banner for the offer with `seconds` left.
    void UpdateUI(const std::string& offerId, std::int32_t seconds);
    /// A notification offer: a tap opens its board; "sale" opens by itself once per login.
    void UpdateNoti(const std::string& offerId);
    /// Counts down once per second while less than a day is left; hides the banner at zero.
    void Mec_CountDown(std::int32_t seconds);
    /// The countdown text for the time left (empty when nothing is left).
    void setTextTime(TimeSpan remaining);
    /// The banner's tap: runs the current action.
    void onClickEvent();
    void hide();

    /// The countdown's text: the label (the term "LB_Expires") and the short time, empty when
    /// not positive, written into `out` (its capacity is kept, so a countdown that shows the
    /// same text again allocates nothing).
    static void writeCountdownText(TimeSpan remaining, const std::string& label, std::string& out);
    /// True when the countdown ticks for this time left: positive and under one day.
    static bool ticks(std::int32_t seconds);

protected:
    void OnDestroy() override;

private:
    void show(bool shown);
    /// Shows the time left when the text it gives differs from the one shown.
    void showTime(TimeSpan remaining, const std::string& label);
    std::string composed_;
    static engine::Routine countDown(engine::ObjRef<SpecialEventBannerPrf> banner,
                                     std::int32_t seconds, std::string label);
};
