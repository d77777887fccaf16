#pragma once
// Replies of the hero extension ("hero", 16000..16033) and the "social" offline-duel reply
// 3201. Every reply is logged (developer log), then its 16-bit "ec" read: a non-zero code goes
// to the error toast (the tavern's notice for summoning) and the reply stops, except where a
// handler says otherwise. Caches and records change first; a screen is told only when it
// exists: the tavern and reveal screens through their instances, the screens not built yet
// through `screens` (each hook empty while its screen does not exist). A 16018 reply before
// the battle setup exists is parked (PacketUtil). The garden's and the cottage's replies
// (16020..16029) pass unchanged to `sites`. A command without a case is ignored.
// Main thread only, inside the frame's event pump.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/M_Character.h"
#include "heroes/M_Hero.h"
#include "heroes/M_SageSkill.h"

namespace engine {
class ParamObject;
}
class M_HeroCache;

/// What the 16018 reply hands the battle setup screen.
struct BattleSetupData {
    std::vector<std::shared_ptr<M_Character>> listYourHero;
    std::vector<std::string> listHash;  // the saved team's hashes, by slot
    std::vector<std::shared_ptr<M_Character>> listFriendHero;
    std::vector<M_SageSkill::M_Dependent> listSageSkills;
};

class HandleHeroInfo {
public:
    using Params = std::function<void(const engine::ParamObject&)>;
    using Action = std::function<void()>;
    using Fighters = std::vector<std::shared_ptr<M_Character>>;

    /// The battle setup screen; its hooks are set while it exists.
    struct BattleSetupScreen {
        Action ResetUI;
        Action SetUI;
        std::function<void(const BattleSetupData&)> SetDataScreen;
        std::function<void(const std::vector<M_SageSkill::M_Dependent>&)> SetDataBoxSageSkill;
        std::function<void(const Fighters&)> LoadHeroMercenaries;
        bool exists() const { return static_cast<bool>(SetDataScreen); }
    };

    struct Screens {
        Action heroList;                                         // 16001: roster
        std::function<void(std::int16_t level)> heroLevelUp;     // 16003: detail (0 on error)
        Action levelUpReleased;                                  // 16003 error: isHold = false
        Action slotItems;                                        // 16004: slot-items panel
        std::function<void(const std::string& hashW)> equipped;  // 16005: detail
        Action equipFailed;                                      // 16005 error: detail
        Action quickEquipFailed;                                 // 16006 error: detail
        std::function<void(const std::vector<std::pair<std::string, std::string>>&)>
            quickEquipped;                                         // 16006: hash → kind id
        std::function<void(const std::string& hashW)> unequipped;  // 16007: detail
        Action unequipFailed;                                      // 16007 error: detail
        Action quickUnequipFailed;                                 // 16008 error: detail
        Action quickUnequipped;                                    // 16008: detail
        std::function<void(std::int16_t maxBagHero)> bagSize;      // 16009: roster
        Action bagSizeFailed;                                      // 16009 error: roster
        Action unequipAll;                                         // 16010: roster
        Params ascension;                                          // 16012: ascension
        Action ascensionFailed;                                    // 16012 error: ascension
        Params smartAscend;                                        // 16033: ascension
        Action smartAscendFailed;                                  // 16033 error: ascension
        Params arenaFormation;  // 16019: the arena screen while it is shown
        BattleSetupScreen battleSetup;
    };
    /// The blessing garden's and the retirement cottage's handlers, by command.
    struct Sites {
        Params handleLoadSceneMirageGarden;   // 16020
        Params handleBlessingHero;            // 16021
        Params handleRemoveBlessingHero;      // 16022
        Params handleGetLoadSceneResetHero;   // 16023
        Params handleResetHero;               // 16024
        Params handleGetLoadSceneRetireHero;  // 16025
        Params handleRetireHero;              // 16026
        Params handleSwitchAutoRetire;        // 16027
        Params RemoveCooldownBlessing;        // 16028
        Params OpenSlotBlessing;              // 16029
    };
    static Screens screens;
    static Sites sites;

    /// Hero kinds for the story screen; no handler fills it.
    static std::vector<std::shared_ptr<M_Hero>> heros;
    /// Hero kinds by owned hash: the 16002 reply's target (no other code fills it).
    static std::map<std::string, std::shared_ptr<M_Hero>> herosDic;
    static std::shared_ptr<M_Hero> _heroInfo;  // read by nobody
    static std::vector<std::string> ids;       // read by nobody
    /// The owners of the last 16004 reply's items (the items refer to them weakly).
    static std::vector<std::shared_ptr<M_HeroCache>> listItemOwners;

    static void onMessage(const engine::ParamObject& params);
    /// Registers onMessage for "hero" and the offline-duel hook of the "social" handler.
    static void registerHandler();

    static void HandleGetHeross(const engine::ParamObject& params);
    static void getStartLH(const engine::ParamObject& params);
    static void getHeroInfo(const engine::ParamObject& params);
    static void handleUpLevel(const engine::ParamObject& params);
    static void HandleListEquipment(const engine::ParamObject& params);
    static void HandleQuickEquipment(const engine::ParamObject& params);
    static void HandleQuickUnEquipment(const engine::ParamObject& params);
    static void getUpCapacityLH(const engine::ParamObject& params);
    static void HandleUnEquipAll(const engine::ParamObject& params);
    static void handleSummonHeroInfo(const engine::ParamObject& params);
    static void handleSummonHero(const engine::ParamObject& params);
    static void handleBonusSummon(const engine::ParamObject& params);
    static void handleChangeElementAndKingdom(const engine::ParamObject& params);
    static void handleLoadSceneBattleSetup(const engine::ParamObject& params);
    static void handleUpdateTeam(const engine::ParamObject& params);
    static void handleGetListFrienHero(const engine::ParamObject& params);

    /// The error rule: false (shown as an error toast) for a non-zero "ec".
    static bool succeeded(const engine::ParamObject& params);

private:
    static void passToSite(const Params& handler, const engine::ParamObject& params,
                           const char* name);
    /// Before a new hero list: the worn items' index, their gems in GemsEquiped and the
    /// blessed list belong to the old one.
    static void forgetWornItems();
};
