#pragma once
// The real-money store screen: three top tabs (Sky Market, Hall of Magic, Voyager of League).
// The shell creates it once from "Scenes/IAP" and chooses the tab to open through
// ActionGoScenes, which runs each time the screen is shown. `Instance` is set when the screen
// awakes and cleared when it is destroyed. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

struct M_IAPDungeon;
struct M_IAPPackage;

class IAP_Scenes : public engine::Behaviour {
public:
    static IAP_Scenes* Instance;

    /// Opens the top tab the opener chose; run each time the screen is shown.
    std::function<void()> ActionGoScenes;

    /// The section of each top tab.
    engine::ObjRef<engine::GameObject> _36_40;
    engine::ObjRef<engine::GameObject> _40_42;
    engine::ObjRef<engine::GameObject> _43_45;
    /// A blocker hidden when Sky Market opens.
    engine::ObjRef<engine::GameObject> BlockUI;
    /// "tab36" .. "tab45" of the sub-tab last opened; empty while the screen is hidden.
    std::string currentTab;

    void onClickSkyMarket();
    void onClickHall_Of_Magic();
    void onClickVoyagerofLeague();

    /// Completes each package from the package configuration by id (rewards, cost, text; a
    /// cost of 0 makes it free, below 0 watch-an-ad); the server's counts are kept. An unknown
    /// id is a logged warning and the package stays as the server built it.
    static void UpdatePacketConfig(std::vector<M_IAPPackage>& item);
    /// Completes a pass from the pass configuration by idPacket (cost, tiers, special items);
    /// an unknown id is a logged error and the record stays unchanged.
    static void UpdateDungeonConfig(M_IAPDungeon& item);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void openSection(const engine::ObjRef<engine::GameObject>& section);
};
