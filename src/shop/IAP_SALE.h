#pragma once
// The sale board of the notification offer "sale": when `isSetBlackFriday` is set, its rows
// show the regular and sale prices of the three prestige passes once it is created; its back
// button hides it (the offer strip shows again) and its go button also opens the store, on
// the pass tab for "sale". Main thread only.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class IAP_PacketSale;

class IAP_SALE : public engine::Behaviour {
public:
    /// The products of rows 1 to 3.
    static constexpr std::array<std::string_view, 3> kPasses = {"prestige1", "prestige2",
                                                                "prestige3"};

    /// At most three rows, from the template.
    std::vector<engine::ObjRef<IAP_PacketSale>> listPacket;
    /// Template setting: fill the rows with the pass prices.
    bool isSetBlackFriday = false;

    /// Fills the rows (when isSetBlackFriday is set).
    void fillRows();
    void onBtnBack(const std::string& id);
    void GoToScene(const std::string& id);

protected:
    void Start() override;
};
