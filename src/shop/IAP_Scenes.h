#pragma once
// The real-money store screen: three top tabs (Sky Market 36-39, Hall of Magic 40-42,
// Voyager of League 43-45), each with its sub-tabs, a currency box, the purchase confirm box
// and the store answers routed into the right sub-tab. The shell creates it once from
// "Scenes/IAP" and chooses the tab to open through ActionGoScenes, which runs each time the
// screen is shown. `Instance` is set when the screen awakes and cleared when it is destroyed.
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/IAP_DungeonItem.h"
#include "shop/M_IAPDungeon.h"
#include "shop/M_IAPPackage.h"

namespace engine {
class Button;
class ScrollRect;
class Template;
}  // namespace engine
class IAP_PacketPrefabs;

class IAP_Scenes : public engine::Behaviour {
public:
    static IAP_Scenes* Instance;

    /// The currency box to show.
    enum class MType { Diamond = 0, Res1017 = 1, Res1018 = 2 };

    static constexpr int kFirstTab = 36;
    static constexpr int kLastTab = 45;

    /// Opens the top tab the opener chose; run each time the screen is shown.
    std::function<void()> ActionGoScenes;
    /// The purchase waiting in the confirm box.
    std::function<void()> action_Purchase;

    /// The content panel of each sub-tab.
    engine::ObjRef<engine::GameObject> _36, _37, _38, _39, _40, _41, _42, _43, _44, _45;
    /// The section of each top tab.
    engine::ObjRef<engine::GameObject> _36_40;
    engine::ObjRef<engine::GameObject> _40_42;
    engine::ObjRef<engine::GameObject> _43_45;
    /// The top-tab buttons and the sub-tab buttons, each with a skeletal animation.
    engine::ObjRef<engine::Button> TL_SkyMarket, TL_HallofMagic, TL_VoyageroOFLeague;
    engine::ObjRef<engine::Button> TR_36, TR_37, TR_38, TR_39, TR_40, TR_41, TR_42, TR_43, TR_44,
        TR_45;
    /// The currency boxes, each with one text.
    engine::ObjRef<engine::GameObject> boxDiamond, boxRes_1017, boxRes_1018;
    /// A blocker hidden when Sky Market opens.
    engine::ObjRef<engine::GameObject> BlockUI;
    const engine::Template* InfoVipPrefab = nullptr;
    engine::ObjRef<engine::GameObject> ContainerVipPrefab;
    engine::ObjRef<engine::ScrollRect> ScrollVip;
    engine::ObjRef<engine::GameObject> BoxUp_Purchase;
    engine::ObjRef<engine::GameObject> Content_Purchase;

    /// The VIP information rows, loaded at the first start.
    std::vector<std::array<std::string, 4>> dicsInfovip;
    bool isSend36 = false, isSend37 = false, isSend38 = false, isSend39 = false;
    bool isSend40 = false;  // never set: the VIP rows are rebuilt at every visit
    bool isSend41 = false, isSend42 = false, isSend43 = false, isSend44 = false, isSend45 = false;
    /// Cards whose purchase or claim was started; each at most once, dead ones skipped.
    std::vector<engine::ObjRef<IAP_PacketPrefabs>> listPackage;
    /// "tab36" .. "tab45" of the sub-tab last opened or answered; empty while hidden.
    std::string currentTab;

    void onClickSkyMarket();
    void onClickHall_Of_Magic();
    void onClickVoyagerofLeague();
    void onClickSky_36() { openSubTab(36); }
    void onClickSky_37() { openSubTab(37); }
    void onClickSky_38() { openSubTab(38); }
    void onClickSky_39() { openSubTab(39); }
    void onClickHOM_40();
    void onClickHOM_41() { openSubTab(41); }
    void onClickHOM_42() { openSubTab(42); }
    void onClickVL_43() { openSubTab(43); }
    void onClickVL_44() { openSubTab(44); }
    void onClickVL_45() { openSubTab(45); }
    void OnBackScene();
    void onClickPurchase();
    /// Lets sub-tab 36 ask the server again at its next opening.
    void RequestServer() { isSend36 = false; }

    void updateMoney(MType type);

    /// A package list answer of sub-tab 36-39, 41 or 42.
    void OnHandlePackages(int tab, std::vector<M_IAPPackage> packages);
    void OnHandle36(std::vector<M_IAPPackage> list) { OnHandlePackages(36, std::move(list)); }
    void OnHandle37(std::vector<M_IAPPackage> list) { OnHandlePackages(37, std::move(list)); }
    void OnHandle38(std::vector<M_IAPPackage> list) { OnHandlePackages(38, std::move(list)); }
    void OnHandle39(std::vector<M_IAPPackage> list) { OnHandlePackages(39, std::move(list)); }
    void OnHandle41(std::vector<M_IAPPackage> list) { OnHandlePackages(41, std::move(list)); }
    void OnHandle42(std::vector<M_IAPPackage> list) { OnHandlePackages(42, std::move(list)); }
    /// A pass answer of sub-tab 43, 44 or 45.
    void OnHandlePass(int tab, M_IAPDungeon pass);
    void OnHandle43(M_IAPDungeon pass);
    void OnHandle44(M_IAPDungeon pass);
    void OnHandle45(M_IAPDungeon pass);
    /// A tier claim answer of pass 43, 44 or 45.
    void OnHandleGetReward(int tab, std::int32_t position, IAP_DungeonItem::ClaimType type);
    void OnHandleGetReward43(std::int32_t position, IAP_DungeonItem::ClaimType type) {
        OnHandleGetReward(43, position, type);
    }
    void OnHandleGetReward44(std::int32_t position, IAP_DungeonItem::ClaimType type) {
        OnHandleGetReward(44, position, type);
    }
    void OnHandleGetReward45(std::int32_t position, IAP_DungeonItem::ClaimType type) {
        OnHandleGetReward(45, position, type);
    }
    /// A store card's purchase was credited; `seconds` until it can be had again.
    void OnHandleGetRewardPackage(const std::string& productId, std::int32_t seconds);

    /// Adds a clicked card once; cards that died since are dropped.
    void addToListPackage(IAP_PacketPrefabs* card);
    /// Drops the clicks of a card that shows another package now.
    void forgetClicks(const IAP_PacketPrefabs& card);
    /// Prepares the store's two rewarded videos; each opening video prepares them again.
    static void LoadAdsIAP();
    /// "hh:mm:ss", with the days and "." in front from one day on.
    static std::string nextAvailableText(std::int32_t seconds);

    /// Completes each package from the package configuration by id (rewards, cost, text; a
    /// cost of 0 makes it free, below 0 watch-an-ad); the server's counts are kept. An unknown
    /// id is a logged warning and the package stays as the server built it.
    static void UpdatePacketConfig(std::vector<M_IAPPackage>& item);
    /// Completes a pass from the pass configuration by idPacket (cost, tiers, special items);
    /// an unknown id is a logged error and the record stays unchanged.
    static void UpdateDungeonConfig(M_IAPDungeon& item);

    /// The panel and the sub-tab button of a sub-tab (36-45); null outside.
    engine::GameObject* panelOf(int tab) const;
    engine::Button* buttonOf(int tab) const;
    bool& sentFlag(int tab);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void openSection(const engine::ObjRef<engine::GameObject>& section,
                     const engine::ObjRef<engine::Button>& topButton);
    void openSubTab(int tab);
    /// Shows panel `tab`, hides the others and greys every other sub-tab button.
    void showPanel(int tab);
    void buildVipRows();
    static MType moneyOf(int tab);
};
