#include "connection/Script_LoadingScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "connection/M_User.h"
#include "connection/PAD_Manager.h"
#include "connection/RemoteConfigsManager.h"
#include "connection/ServersManager.h"
#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/ScenesManager.h"
#include "shell/UiManager.h"

namespace {

void setActive(const engine::ObjRef<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.get()) target->setActive(active);
}

// Once home has loaded, its first-entry notices may show; a new player's later packs start
// and the home screen's download badge appears.
void openHome(bool startLaterPacks) {
    ScenesManager::changeSceneOrLoad("HomeGame", [startLaterPacks] {
        CacheManager::showNoti_FirstTimeInGame = true;
        if (!startLaterPacks) return;
        if (PAD_Manager* packs = PAD_Manager::Instance)
            packs->Download_All(PAD_Manager::DownloadMode::NotTutorial);
        if (GameManager::instance) GameManager::instance->ShowIconDownloadPAD();
    });
}

}  // namespace

void Script_LoadingScene::ShowSplashUI() {
    const RemoteConfigsManager* remote = RemoteConfigsManager::instance;
    const int splash = remote ? remote->flag_splash : 0;
    if (splash != 0 && splash != 1) return;  // not received: the scene's own look stays
    setActive(splash_xmas, splash == 1);
    setActive(splash_default, splash == 0);
}

void Script_LoadingScene::Start() {
    CacheManager::enterScene(C_Enum::ScenceName::PAD_LOADING);
    if (ServersManager::isBuildFull) {
        openHome(false);
        return;
    }
    const PAD_Manager* packs = PAD_Manager::Instance;
    const bool downloaded =
        packs && (packs->IsDownloaded_First() || packs->IsDownloaded_UpdateALL_PAD());
    if (engine::Text* description = TextDesc.get())
        description->setText(
            GameManager::Translate(downloaded ? "LB_LoadingResources" : "LB_DownloadingResources") +
            "...");
    const M_User user = GameManager::instance ? GameManager::instance->m_User : M_User();
    StartCoroutine(CheckDownloadPAD(UiManager::checkNewTutorial(user.stage, user.first_server)));
}

engine::Routine Script_LoadingScene::CheckDownloadPAD(bool isNewPlayer) {
    while (true) {
        PAD_Manager* packs = PAD_Manager::Instance;
        if (!packs) {
            engine::log::error("no asset-pack manager; going home without waiting for packs");
            openHome(false);
            co_return;
        }
        if (isNewPlayer ? packs->AlreadyDataFirst : packs->AlreadyDataAll) {
            showProgress(1, true);
            openHome(isNewPlayer);
            co_return;
        }
        showProgress(isNewPlayer ? packs->GetPercentDownloadFirst() : packs->GetPercentDownload(),
                     false);
        co_await engine::WaitForSeconds(1.0f);
    }
}

void Script_LoadingScene::showProgress(float fraction, bool done) {
    // 100 % only once the stage has ended; a stage at 0.999 reads 99 %.
    const int percent = done ? 100 : std::min(99, static_cast<int>(std::floor(fraction * 100)));
    if (engine::Text* text = TextDownload.get()) text->setText(std::to_string(percent) + "%");
    if (engine::Image* bar = slider.get()) bar->setFillAmount(done ? 1.0f : fraction);
}
