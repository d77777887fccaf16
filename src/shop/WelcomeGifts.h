#pragma once
// The welcome-gift popup ("event0"): one card per day of the grand-opening calendar, the
// day statuses the server sends, the time left of the event, and the claims. A claim is sent
// and kept pending; the days are marked received, the gifts shown and credited only when the
// server's answer is a success. After an error only the toast shows. Main thread only.

#include <cstdint>
#include <deque>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class ParamObject;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class giftPrf;

class WelcomeGifts : public engine::Behaviour {
public:
    static WelcomeGifts* instance;
    static constexpr const char* kBadge = "btn_gift_login";

    enum class giftStatus : std::int32_t { NOT_YET = 1, RECEIVED = 2, CAN_RECEIVE = 3 };

    engine::ObjRef<engine::GameObject> content;  // the day cards' holder
    const engine::Template* giftPrfTemplate = nullptr;
    engine::ObjRef<engine::Text> EventTime;
    engine::ObjRef<engine::ScrollRect> scroll;
    std::int32_t timestamp = 0;       // not used
    std::vector<M_ItemRes> listGift;  // not used
    double time = 0;                  // seconds left of the event
    std::vector<std::int32_t> statusArr;

    /// The 64000 answer: keeps its "list" and shows it.
    void handleGiftStatus(const engine::ParamObject& answer);
    /// A day claimed on its own (d counted from 1) after the server agreed.
    void updateStatus(std::int32_t day);
    /// The claim-all button: asks for every open day at once.
    void getAllGift();
    /// A day card's claim: sent now, applied on its answer.
    void claimDay(std::int32_t day);
    /// The answers of 64001 and 64002 (ok: "ec" 0).
    void onGiftAnswer(bool ok);
    void onAllGiftsAnswer(bool ok);

    /// The popup's text for the whole seconds left.
    void setTxtTime(std::int32_t seconds);

    /// The cards currently in the holder, in day order.
    std::vector<giftPrf*> cards() const;

    /// The popup's content inside the header's welcome-gift panel.
    static WelcomeGifts* build(engine::GameObject& panel);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void setGiftStatus();
    void createCards();
    void requestStatuses();
    void showBadge() const;
    bool anyOpen() const;
    bool created_ = false;
    bool claimingAll_ = false;
    std::deque<std::int32_t> claimingDays_;
    std::int32_t shownSecond_ = -1;
};
