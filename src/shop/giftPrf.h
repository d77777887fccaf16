#pragma once
// One day card of the welcome gifts: the day's gift, its label, its status look and, on the
// first day not yet open, the time until it opens (the next UTC midnight). A tap on an open
// card asks the server for that day; the card changes when the server agrees. Main thread only.

#include <cstdint>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
class Template;
}  // namespace engine

class giftPrf : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/giftPrf";

    engine::ObjRef<engine::Image> icon;
    engine::ObjRef<engine::Text> dayText;
    engine::ObjRef<engine::Text> amountText;
    engine::ObjRef<engine::Text> timeText;
    engine::ObjRef<engine::GameObject> fx;            // the gift's effect
    engine::ObjRef<engine::GameObject> highlight;     // claimable background
    engine::ObjRef<engine::GameObject> receivedMark;  // dimmed, received
    M_ItemRes m_ItemRes;
    std::int32_t day = 0;
    std::int32_t status = 0;  // 0: the template look

    void setGiftData(const M_ItemRes& gift, std::int32_t dayNumber);
    void setStatusData(std::int32_t newStatus);
    /// Counts down to the next UTC midnight, when this day opens.
    void setTime();
    /// A tap: an open day asks for its gift.
    void onclick();

    /// The whole seconds the time text shows (-1 while it shows none).
    std::int32_t shownSecond() const { return counting_ ? shownSecond_ : -1; }

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Update() override;

private:
    void showSeconds(std::int32_t seconds);
    double untilOpen_ = 0;  // seconds, counted while the time shows
    bool counting_ = false;
    std::int32_t shownSecond_ = -1;
};
