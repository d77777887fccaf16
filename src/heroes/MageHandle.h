#pragma once
// Replies of the mage extension ("mage"): the academy state (24000), attribute changes
// (24001, 24003, 24004), the bag and skins (24002, 24005) and the skill tree (24007). Each
// updates the records and then the academy screen, when it exists. A refused study step
// (24008) or maximum step (24011) asks for the server's tree again (24007), since the
// academy applied the step before the answer. Main thread only.

#include <string>
#include <vector>

#include "heroes/M_SageAcademy.h"

namespace engine {
class ParamObject;
}

class MageHandle {
public:
    static void registerHandler();
    static void onMessage(const engine::ParamObject& packet);

    // Readers of the reply objects, for the handlers and their tests.
    static M_SageAcademy readAcademy(const engine::ParamObject& packet);
    /// {"attack", "crit", "critBonus", "defencePenetration"} of "attr".
    static M_SageAcademy::Attribute readChangedAttribute(const engine::ParamObject& packet);
    static std::vector<M_SageAcademy::Equipment> readBagEquipment(
        const engine::ParamObject& packet);
    static std::vector<M_SageAcademy::Skin> readSkins(const engine::ParamObject& packet);

private:
    static void handleLoadScene(const engine::ParamObject& packet);
    static void handleAttributeChange(const engine::ParamObject& packet);
    static void getSageSkill(const engine::ParamObject& packet);
};
