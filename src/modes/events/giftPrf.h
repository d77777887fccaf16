#pragma once
// One day of the welcome-gift calendar: its gift, its state (claimable, received or not yet)
// and, on the first day not yet open, the time to the next midnight UTC, after which the
// calendar asks the server for the day states again. A tap claims a claimable day without
// waiting for the reply. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine

class giftPrf : public engine::Behaviour {
public:
    /// The calendar's day states (the 64000 reply's Ints).
    enum giftStatus : std::int32_t { NOT_YET = 1, RECEIVED = 2, CAN_RECEIVE = 3 };
    static constexpr const char* kTemplate = "Prefabs/giftPrf";
    /// The calendar's day-received mark, set by the welcome-gift screen while it exists.
    static std::function<void(std::int32_t day)> updateStatus;

    engine::ObjRef<engine::Image> gift;
    engine::ObjRef<engine::Image> BG;
    engine::ObjRef<engine::GameObject> receivedIcon;
    engine::ObjRef<engine::GameObject> hide;
    engine::ObjRef<engine::GameObject> fx;
    engine::ObjRef<engine::GameObject> fxS;
    engine::ObjRef<engine::Text> day;
    engine::ObjRef<engine::Text> time;
    engine::ObjRef<engine::Text> txtAmount;
    std::string normal = "Sprites/WelcomeGift/normal";
    std::string highlight = "Sprites/WelcomeGift/highlight";
    double totalSecond = 0;
    std::int32_t pos = 0;  // the day, counted from 1
    std::int32_t status = NOT_YET;
    bool check = false;
    M_ItemRes m_ItemRes;

    void setGiftData(const M_ItemRes& present, std::int32_t dayNumber);
    void setStatusData(std::int32_t state);
    /// Counts down to the next midnight UTC.
    void setTime();
    void onclick();

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Update() override;

private:
    void showTime();
    std::int64_t shownSecond_ = -1;
};
