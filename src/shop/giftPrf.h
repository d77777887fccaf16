#pragma once
// One day card of the welcome gifts: the day's gift, its label, its status look and, on the
// first day not yet open, the time until it opens (the next UTC midnight), after which it asks
// the server for the day states again, once. A tap on an open card asks the server for that
// day; the card changes when the server agrees. Main thread only.

#include <cstdint>
#include <string>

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

    engine::ObjRef<engine::Image> gift;
    engine::ObjRef<engine::Image> BG;
    engine::ObjRef<engine::GameObject> receivedIcon;
    engine::ObjRef<engine::GameObject> hide;  // dims a received day
    engine::ObjRef<engine::GameObject> fx;    // claimable
    engine::ObjRef<engine::GameObject> fxS;   // a special gift
    engine::ObjRef<engine::Text> day;
    engine::ObjRef<engine::Text> time;
    engine::ObjRef<engine::Text> txtAmount;
    std::string normal = "Sprites/WelcomeGift/normal";
    std::string highlight = "Sprites/WelcomeGift/highlight";
    double totalSecond = 0;   // left of the countdown
    std::int32_t pos = 0;     // the day, counted from 1
    std::int32_t status = 0;  // 0: the template look
    bool check = false;       // the day states are asked again when the countdown ends
    M_ItemRes m_ItemRes;

    void setGiftData(const M_ItemRes& present, std::int32_t dayNumber);
    void setStatusData(std::int32_t newStatus);
    /// Counts down to the next UTC midnight, when this day opens.
    void setTime();
    /// A tap: an open day asks for its gift.
    void onclick();

    /// The whole seconds the time text shows (-1 while it shows none).
    std::int32_t shownSecond() const { return shownSecond_; }

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Update() override;

private:
    void showTime();
    /// The `highlight` look for an open day, `normal` for any other.
    void showBackground(bool open);
    std::int32_t shownSecond_ = -1;
};
