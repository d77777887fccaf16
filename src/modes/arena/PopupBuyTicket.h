#pragma once
// The arena ticket purchase: a count from 1 to 32767 (the request carries it as a Short), the
// price at 250 diamonds a ticket against the diamonds owned (red when short; the server
// decides, the confirm does not check). Main thread only.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}  // namespace engine

class PopupBuyTicket : public engine::Behaviour {
public:
    static constexpr std::int32_t kMaxCount = 32767;

    std::int32_t numbItemUsing = 1;
    std::int64_t currMoney = 0;
    engine::ObjRef<engine::Text> txtCount, txtPrice;

    void OnTouchAddItem();
    void OnTouchSubItem();
    void OnTouchConfirm();
    void OnTouchClose();
    /// Re-reads the diamonds and writes the price text.
    void SetTextPrice();

    /// price + "/" + owned, the owned part in red when below the price.
    static std::string priceText(std::int64_t price, std::int64_t owned);

protected:
    void OnEnable() override;
};
