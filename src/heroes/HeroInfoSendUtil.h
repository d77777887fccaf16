#pragma once
// Requests of the hero extension ("hero"), one a command. Texts go as long texts; levels,
// slots, counts and battle modes as 16-bit integers. Nothing is sent without a connection.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ParamArray;
}

class HeroInfoSendUtil {
public:
    /// 16002 {"hashHero"}.
    static void SendRequestGetHeroInfo(const std::string& hash);
    /// 16003 {"hashHero", "level": the new absolute level}.
    static void SendRequestUpdateLevel(const std::string& hash, std::int16_t lv);
    /// 16004 {"position", "hashHero"}: the items that fit a slot.
    static void RequestListItem(std::int16_t position, const std::string& hashHero);
    /// 16005 {"hashItem", "hashHero"}.
    static void RequestEquipItem(const std::string& hashItem, const std::string& hashHero);
    /// 16006 {"hash": the hero, "equip": item hashes}.
    static void quickEquipment(const std::string& hashH, const std::vector<std::string>& hashW);
    /// 16007 {"hashItem"}.
    static void RequestUnEquipItem(const std::string& hashItem);
    /// 16008 {"hashHero"}.
    static void quickUnEquipment(const std::string& hash);
    /// 16012 {"hashH": the target, "fission": the consumed heroes}.
    static void RequestAscensionHero(const std::string& hash,
                                     const std::vector<std::string>& listHash);
    /// 16013 {}: the tavern's state.
    static void RequestSummonHeroInfo();
    /// 16014 {"id": banner id, "count"}; marks a summon request in flight first.
    static void RequestSummonHero(const std::string& id, std::int16_t count);
    /// 16016 {"id": kingdom or element id}: change the tavern's summon kingdom or element.
    static void RequestChangeSummon(const std::string& id);
    /// 16017 {"id": card id}.
    static void RequestSpecailSummon(const std::string& id);
    /// 16030 {}.
    static void RequestGetListAscension();
    /// 16031 {"hashH"}.
    static void RequestPreviewAscension(const std::string& hash);
    /// 16032 {"id": the battle mode (ETeamType)}: friends' heroes offered as mercenaries.
    static void RequestGetListFriendHero(std::int16_t eTeamType);
    /// 16033 {"list": the smart-ascension plan's objects, as given}.
    static void RequestSmartAscend(const engine::ParamArray& listObj);
    /// 123456789 {}: test builds only.
    static void testRequest();
};
