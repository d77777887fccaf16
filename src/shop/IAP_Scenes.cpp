#include "shop/IAP_Scenes.h"

#include "platform/core/Log.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shop/M_IAPDungeon.h"
#include "shop/M_IAPPackage.h"

IAP_Scenes* IAP_Scenes::Instance = nullptr;

namespace {

void setShown(const engine::ObjRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) target->setActive(shown);
}

}  // namespace

void IAP_Scenes::Awake() {
    Instance = this;
}

void IAP_Scenes::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void IAP_Scenes::OnEnable() {
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicIAP();
    for (const auto* section : {&_36_40, &_40_42, &_43_45}) setShown(*section, false);
    if (ActionGoScenes) ActionGoScenes();
}

void IAP_Scenes::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
    currentTab.clear();
}

void IAP_Scenes::openSection(const engine::ObjRef<engine::GameObject>& section) {
    for (const auto* other : {&_36_40, &_40_42, &_43_45}) {
        if (other != &section) setShown(*other, false);
    }
    setShown(section, true);
}

void IAP_Scenes::onClickSkyMarket() {
    setShown(BlockUI, false);
    openSection(_36_40);
}

void IAP_Scenes::onClickHall_Of_Magic() {
    openSection(_40_42);
}

void IAP_Scenes::onClickVoyagerofLeague() {
    openSection(_43_45);
}

void IAP_Scenes::UpdatePacketConfig(std::vector<M_IAPPackage>& item) {
    DATA_FAIL_IF_VOID(!GameManager::instance, "store packages completed without a game manager");
    for (M_IAPPackage& package : item) {
        const auto* config = GameManager::instance->dicsInfoPacket.find(package.id);
        if (!config || !*config) {
            engine::log::warn("store package ", package.id, " is not in the package configuration");
            continue;
        }
        package.listItem = (*config)->listItem;
        package.cost = (*config)->cost;
        package.Desc = (*config)->Desc;
        if (package.cost == 0) package.freeType = M_IAPPackage::FreeType::Free;
        if (package.cost < 0) package.freeType = M_IAPPackage::FreeType::Ads;
    }
}

void IAP_Scenes::UpdateDungeonConfig(M_IAPDungeon& item) {
    DATA_FAIL_IF_VOID(!GameManager::instance, "store pass completed without a game manager");
    const auto* config = GameManager::instance->dicsDungeon.find(item.idPacket);
    DATA_FAIL_IF_VOID(!config || !*config, "store pass ", item.idPacket,
                      " is not in the pass configuration");
    item.cost = (*config)->cost;
    item.listAchievment = (*config)->listAchievment;
    item.listSpecialItem = (*config)->listSpecialItem;
}
