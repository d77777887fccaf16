#pragma once
// One row of the VIP information table (store sub-tab 40). Main thread only.

#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}

class IAP_InforVip : public engine::Behaviour {
public:
    /// Description term, first VIP kind's value, second's value, suffix term.
    using Entry = std::array<std::string, 4>;

    engine::ObjRef<engine::Text> txtSTT;
    engine::ObjRef<engine::Text> txtDesc;
    engine::ObjRef<engine::Text> txtVip1;
    engine::ObjRef<engine::Text> txtVip2;

    /// Fills the row: its number (from 1), the description, both values with the suffix.
    void UpdateUI(int number, const Entry& entry);
};
