#pragma once
// The exchange dialog: the reward, the quantity (fixed at one for a hero fragment) and the
// price against the candy-cane balance; confirm sends the exchange. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "modes/events/M_EventXmas.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class DialogExchangeHeroes : public engine::Behaviour {
public:
    std::string itemRewardPrf = "Prefabs/rewardPrf";
    engine::ObjRef<engine::Transform> boxItemReward;
    engine::ObjRef<engine::GameObject> boxControlNumber;
    engine::ObjRef<engine::Text> txtPrice;
    engine::ObjRef<engine::Button> btnConfirm;
    engine::ObjRef<engine::Text> txtCount;  // the quantity in the control
    std::optional<M_EventXmas> m_event;
    std::int32_t countExchange = 1;
    std::int32_t m_remaining = 0;

    void SetData(const M_EventXmas& offer, std::int32_t remaining);
    /// The price of `n` against the balance; nothing without an offer or past the remaining.
    void SetTextControl(std::int32_t n);
    void OnTouchAddOne();
    void OnTouchSub();
    void OnTouchMax();
    void OnTouchConfirm();

    /// "need/have", the balance in red when it is below the price.
    static std::string priceText(std::int64_t price, std::int64_t have);

    static void build(engine::GameObject& dialog);

protected:
    void OnEnable() override;

private:
    std::int64_t unitPrice() const;
};
