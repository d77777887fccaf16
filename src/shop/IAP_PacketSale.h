#pragma once
// One row of the sale board: a prestige pass's regular price and its sale price, each shown
// only when the store lists that product (otherwise the template's text stays).

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}

class IAP_PacketSale : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> txtOriginal;
    engine::ObjRef<engine::Text> txtNow;

    /// The prices of `productId` and of `productId` + "_sale".
    void UpdateUI(const std::string& productId);
};
