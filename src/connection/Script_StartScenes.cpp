#include "connection/Script_StartScenes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "connection/PAD_Manager.h"
#include "connection/RemoteConfigsManager.h"
#include "connection/ServersManager.h"
#include "connection/StartupFailure.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/Reachability.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/DialogConfirm.h"
#include "shell/GameManager.h"

Script_StartScenes* Script_StartScenes::instance = nullptr;
std::function<engine::Routine(Script_StartScenes&)> Script_StartScenes::contentMirror;

namespace {

constexpr const char* kBuild = "build";

void setActive(const engine::ObjRef<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.get()) target->setActive(active);
}

std::string roundedPercent(double fraction) {
    // Rounded half to even, in single precision, as every rounded percentage here.
    const float percent = std::nearbyint(static_cast<float>(fraction) * 100.0f);
    return std::to_string(static_cast<int>(percent)) + " %";
}

}  // namespace

void Script_StartScenes::Awake() {
    instance = this;
    HOST = engine::config::text(kBuild, "content_host");
    isTestPAD = engine::config::flag(kBuild, "isTestPAD", true);
}

void Script_StartScenes::OnEnable() {
    auto& update = engine::sdk::services().inAppUpdate;
    updateAvailableListener_ = update.updateAvailable.add([this] { OnUpdateAvailable(); });
    updateDownloadedListener_ = update.updateDownloaded.add([this] { OnUpdateDownloaded(); });
}

void Script_StartScenes::OnDisable() {
    auto& update = engine::sdk::services().inAppUpdate;
    update.updateAvailable.remove(updateAvailableListener_);
    update.updateDownloaded.remove(updateDownloadedListener_);
}

void Script_StartScenes::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Script_StartScenes::Start() {
    StartCoroutine(startRoutine());
}

engine::Routine Script_StartScenes::startRoutine() {
    StartCoroutine(fakeLoading());
    if (GameManager::instance) NoticeDisconect = GameManager::instance->NotiDisconnect;
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (ServersManager::isTest) Init();
}

void Script_StartScenes::Update() {
    watchReachability();
    RemoteConfigsManager* remote = RemoteConfigsManager::instance;
    if (!ServersManager::isTest && remote && remote->isFetchComplte) {
        remote->isFetchComplte = false;
        remote->ShowData();
        Init();
    }
    tickDownloadSpeed();
}

void Script_StartScenes::watchReachability() {
    if (engine::sdk::Reachability::current() != engine::sdk::NetworkReachability::NotReachable) {
        timeNotConnect = 0;
        isDisconect = false;
        return;
    }
    timeNotConnect += engine::Time::deltaTime();
    if (timeNotConnect <= kOfflineNoticeSeconds) return;
    isDisconect = true;
    timeNotConnect = 0;
    showOfflineNotice();
}

void Script_StartScenes::showOfflineNotice() {
    engine::GameObject* notice = NoticeDisconect.get();
    if (!notice) return;
    notice->setActive(true);
    // The notice is the game manager's dialog: its two buttons become this screen's retry
    // and quit.
    DialogConfirm* dialog = notice->getComponent<DialogConfirm>();
    if (!dialog) return;
    const engine::ObjRef<Script_StartScenes> self(this);
    dialog->SetCallback(
        gameObject(),
        [self] {
            if (self) self->OnRetryConnect();
        },
        false,
        [self] {
            if (self) self->onQuitClick();
        });
    dialog->setText(GameManager::Translate("ERR_C6"));
    dialog->SetBtnText(GameManager::Translate("retry"), GameManager::Translate("Quit"));
}

void Script_StartScenes::Init() {
    if (sequence_.isRunning()) {
        engine::log::warn("the start-up sequence is already running; not starting it twice");
        return;
    }
    sequence_ = StartCoroutine(sequence());
}

engine::Routine Script_StartScenes::sequence() {
    CacheManager::enterScene(C_Enum::ScenceName::StartScene);
    if (!passVersionGate()) co_return;
    ServersManager* servers = ServersManager::instance;
    if (!servers) {
        engine::log::error("no server manager: the start-up cannot go on");
        showStartupFailure();
        co_return;
    }
    if (!ServersManager::isTest) {
        const RemoteConfigsManager* remote = RemoteConfigsManager::instance;
        // The child routine is made before the co_await: a temporary inside a co_await
        // expression is destroyed twice by this compiler.
        engine::Routine choice = servers->SetConfig(remote ? remote->jsonServers : std::string());
        co_await std::move(choice);
        co_await engine::NextFrame();
        const auto server = servers->GetServerName();
        if (!server) {
            showStartupFailure();
            co_return;
        }
        HOST = server->res_proxy;
    }
    if (ServersManager::isBuildFull) {
        if (!GameManager::instance || !GameManager::instance->JSON_LOAD()) {
            engine::log::error("the configuration tables did not load");
            showStartupFailure();
            co_return;
        }
        if (ServersManager::isTest) {
            servers->OnLoginGame();
        } else {
            servers->ExecuteConnect();
        }
        updateUI(1, 1, "Loading Resources...");
        co_return;
    }
    setDescription("Loading...");
    if (!isTestPAD) {
        if (!contentMirror) {
            engine::log::error("this build has no content mirror path");
            showStartupFailure();
            co_return;
        }
        ResetUI();
        engine::Routine mirror = contentMirror(*this);
        co_await std::move(mirror);
        co_return;
    }
    if (PAD_Manager* packs = PAD_Manager::Instance) {
        packs->Download_First();
    } else {
        engine::log::error("no asset-pack manager for the pack content path");
        showStartupFailure();
    }
}

bool Script_StartScenes::passVersionGate() {
    const std::string appVersion = engine::config::text(kBuild, "app_version");
    if (engine::Text* text = txtVersion.get()) text->setText(appVersion);
    const RemoteConfigsManager* remote = RemoteConfigsManager::instance;
    const std::string newest = ServersManager::isTest || !remote ? appVersion : remote->new_version;
    const auto app = parseVersion(appVersion);
    const auto latest = parseVersion(newest);
    if (!app || !latest) {
        engine::log::error("version gate: \"", appVersion, "\" against \"", newest,
                           "\" is not a pair of dotted versions");
        showStartupFailure();
        return false;
    }
    if (!olderThan(*app, *latest)) return true;
    if (GameManager* manager = GameManager::instance)
        manager->showNotiConfirm(
            GameManager::Translate("ERR_C5"), nullptr,
            [] {
                if (instance) instance->OnUpdateApp();
            },
            GameManager::Translate("Yes"), GameManager::Translate("No"),
            [] { C_Util::RestartApp(); });
    return false;
}

std::optional<std::vector<std::int64_t>> Script_StartScenes::parseVersion(std::string_view text) {
    std::vector<std::int64_t> parts;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
            return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

bool Script_StartScenes::olderThan(const std::vector<std::int64_t>& app,
                                   const std::vector<std::int64_t>& newest) {
    return std::lexicographical_compare(app.begin(), app.end(), newest.begin(), newest.end());
}

engine::Routine Script_StartScenes::fakeLoading() {
    if (!isTestPAD) {
        // The mirror's own progress replaces this creeping bar once its files arrive.
        showPercent("0%", 0);
        float total = 1.2f;
        float elapsed = 0.1f;
        while (elapsed <= total) {
            total += engine::Time::deltaTime();
            if (engine::sdk::Reachability::current() !=
                engine::sdk::NetworkReachability::NotReachable)
                showPercent(roundedPercent(elapsed / total), elapsed / total);
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime() / 2;
        }
        co_return;
    }
    while (true) {
        const PAD_Manager* packs = PAD_Manager::Instance;
        if (packs && packs->AlreadyDataFirst) {
            showPercent("100%", 1);
            co_return;
        }
        const float fraction = packs ? packs->GetPercentDownloadFirst() : 0.0f;
        showPercent(std::to_string(static_cast<int>(fraction * 100)) + "%", fraction);
        co_await engine::NextFrame();
    }
}

void Script_StartScenes::OnRetryConnect() {
    WaitRetryConnect = false;
    setActive(NoticeDisconect, false);
    if (engine::PlayerPrefs::GetString("loginToken").empty()) return;
    if (ServersManager::instance) ServersManager::instance->ConnectToServer(std::nullopt);
}

void Script_StartScenes::onQuitClick() {
    engine::sdk::services().device.quitApp();
}

void Script_StartScenes::OnUpdateAvailable() {
    engine::sdk::services().inAppUpdate.start(
        engine::sdk::InAppUpdate::Mode::Flexible, [](engine::sdk::InAppUpdate::Result result) {
            if (result != engine::sdk::InAppUpdate::Result::Started)
                engine::log::warn("in-app update did not start");
        });
}

void Script_StartScenes::OnUpdateDownloaded() {
    engine::sdk::services().inAppUpdate.complete([](engine::sdk::InAppUpdate::Result result) {
        if (result != engine::sdk::InAppUpdate::Result::Completed)
            engine::log::warn("in-app update did not install");
    });
}

void Script_StartScenes::ShowSplashUI() {
    const RemoteConfigsManager* remote = RemoteConfigsManager::instance;
    const int splash = remote ? remote->flag_splash : 0;
    if (splash != 0 && splash != 1) return;
    setActive(splash_xmas, splash == 1);
    setActive(splash_default, splash == 0);
}

void Script_StartScenes::OnUpdateApp() {
    engine::sdk::services().device.openUrl(engine::config::text(kBuild, "store_page"));
}

void Script_StartScenes::updateUI(double progress, double value, const std::string& description) {
    setDescription(description);
    showPercent(roundedPercent(progress / value), static_cast<float>(progress / value));
}

void Script_StartScenes::updateUI(const std::string& description, double fileDown, double fileSize,
                                  double totalSize, double totalSizeDown) {
    const auto size = [](double bytes) { return SizeSuffix(static_cast<std::int64_t>(bytes), 1); };
    const bool haveFile = fileSize >= 0;
    const bool haveFileDown = fileDown >= 0;
    setDescription(description);
    if (engine::Text* text = txtFileSize.get(); text && haveFile)
        text->setText("File Size: " + (haveFileDown ? size(fileDown) : "0") + " / " +
                      size(fileSize));
    if (engine::Text* text = txtTotalSize.get(); text && totalSize >= 0)
        text->setText("Total Size: " + (totalSizeDown >= 0 ? size(totalSizeDown) : "0") + " / " +
                      size(totalSize));
    // An empty file has no share to show (it would read "NaN %").
    if (haveFile && haveFileDown && fileSize > 0)
        showPercent(roundedPercent(fileDown / fileSize), static_cast<float>(fileDown / fileSize));
}

void Script_StartScenes::setDescription(const std::string& text) {
    if (engine::Text* line = txtDescription.get()) line->setText(text);
}

void Script_StartScenes::showPercent(const std::string& text, float fraction) {
    if (engine::Text* percentage = txtPercentage.get()) percentage->setText(text);
    if (engine::Image* bar = LoadingBar.get()) bar->setFillAmount(fraction);
}
