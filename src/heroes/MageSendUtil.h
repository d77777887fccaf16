#pragma once
// Requests of the mage extension ("mage"): the sage academy's state and its skill tree.
// Each writes a developer log line and goes out only when the connection component exists.

#include <cstdint>
#include <string>

class MageSendUtil {
public:
    static void sendRequestLoadScene();                            // 24000
    static void sendRequestEquipStoneMage(const std::string& id);  // 24001 "id"
    static void sendRequestBageEquipment(std::int16_t position);   // 24002 "position"
    static void sendEquipMageEquipment(const std::string& hash);   // 24003 "hashItem"
    static void sendUnEquipMageEquipment(std::int16_t position);   // 24004 "position"
    static void sendGetUserMageSkin();                             // 24005
    static void sendEquipMageSkin(const std::string& id);          // 24006 "id"
    static void sendGetSageSkill();                                // 24007
    static void sendSageStudySkill(const std::string& id);         // 24008 "id"
    static void sendSageResetSkill();                              // 24009
    static void sendSageResetLastColumnSkill();                    // 24010
    static void sendGetMaxSkill(const std::string& id);            // 24011 "id"
};
