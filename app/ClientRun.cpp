#include "ClientRun.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "FramePacer.h"
#include "InputScriptPlayer.h"
#include "ScreenshotWriter.h"
#include "battle/BattleStartup.h"
#include "board/BoardStartup.h"
#include "connection/ConnectionHooks.h"
#include "connection/ConnectionStartup.h"
#include "heroes/HeroStartup.h"
#include "items/ItemsStartup.h"
#include "modes/ModesStartup.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/LogPaths.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/l10n/Localization.h"
#include "platform/media/MediaContent.h"
#include "platform/net/NetServices.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenshotRequests.h"
#include "platform/sdk/AssetPacks.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/SpriteCatalog.h"
#include "shell/GameManager.h"
#include "shell/ShellStartup.h"
#include "shell/TermText.h"
#include "shop/ShopStartup.h"
#include "social/SocialStartup.h"

namespace {

constexpr const char* kFirstScene = "StartScenes";
constexpr std::chrono::microseconds kFramePeriod{16'667};  // 60 frames a second
constexpr std::size_t kFrameStatsReserve = 1 << 16;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
// A scene is shot on its first frame and again once it has been on screen this long, with the
// texts and layout its first frames fill in.
constexpr int kSceneSettleFrames = 30;
// The exit code of a run whose input script failed or did not finish.
constexpr int kScriptFailed = 3;

// The folder the executable was started from; empty when the system does not say.
std::filesystem::path executableFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

// The pictures the build draws from content/Sprites/recipe.json, beside the executable.
std::filesystem::path artFolder() {
    return executableFolder() / "Art";
}

void chooseFolders(const ClientOptions& options) {
    if (!options.dataDir.empty()) engine::storage::setDataFolder(options.dataDir);
    engine::config::setFolder(options.configDir);
    // Built-in resources (tables, sounds, templates) are all found below the media content folder.
    engine::media::setContentFolder(options.contentDir);
    // Sprites not shipped as images (drawn as placeholders) are known by their manifest; the
    // stand-in art the build draws beside the executable lists its own.
    engine::SpriteCatalog::defineFromManifest(std::filesystem::path(options.contentDir) /
                                              "Sprites" / "manifest.json");
    engine::SpriteCatalog::defineFromManifest(artFolder() / "manifest.json");
    // The build puts the packs beside the executable, as an installed game keeps them.
    const std::filesystem::path packs = options.packDir.empty()
                                            ? executableFolder() / "AssetPacks"
                                            : std::filesystem::path(options.packDir);
    engine::sdk::services().assetPacks.setPackFolder(packs);
    engine::log::setShownFolder("packs", packs);
}

// The server list the start-up flow reads: one proxy, the local server, which also serves
// the content mirror.
void pointAtServer(const ServerAddress& server) {
    const std::string base = "http://" + server.host + ":" + std::to_string(server.port);
    const std::string list = "{\"list\":[{\"adr\":\"" + server.host +
                             "\",\"port\":" + std::to_string(server.port) + ",\"res\":\"" + base +
                             "\"}]}";
    engine::sdk::services().remoteValues.setServerValue("server_config", list);
}

// The terms players see, for as long as the client runs, and the language the game picks
// (the login's stored choice, the language box).
class LocalizationInUse {
public:
    explicit LocalizationInUse(engine::Localization& localization) : localization_(localization) {
        GameManager::setLocalization(&localization);
        // Captions shown as terms follow every change of language or texts.
        refresh_ = localization.changed().add(&TermText::refreshAll);
        ConnectionHooks::currentLanguageName = [&localization] {
            return localization.currentLanguageName();
        };
        ConnectionHooks::applyLanguage = [&localization](const std::string& code, bool refresh) {
            if (refresh) localization.refreshSources();
            localization.setCurrentLanguage(code);
        };
    }
    ~LocalizationInUse() {
        localization_.changed().remove(refresh_);
        ConnectionHooks::applyLanguage = nullptr;
        ConnectionHooks::currentLanguageName = nullptr;
        GameManager::setLocalization(nullptr);
    }
    LocalizationInUse(const LocalizationInUse&) = delete;
    LocalizationInUse& operator=(const LocalizationInUse&) = delete;

private:
    engine::Localization& localization_;
    engine::Event<>::ListenerId refresh_ = 0;
};

// The remote values the stand-in serves, from the config folder; --server replaces the
// server list.
void loadRemoteValues(const ClientOptions& options) {
    engine::sdk::services().remoteValues.loadServerValues(
        (engine::config::folder() / "remote.json").string());
    if (options.server) pointAtServer(*options.server);
}

// Frame step 2 in its fixed order: input, then socket bytes and HTTP, then asset packs.
void registerFrameServices() {
    engine::registerInputFrameService();
    engine::registerNetFrameServices();
    engine::Engine::addService(engine::FramePhase::DrainInbound, "asset packs",
                               [] { engine::sdk::services().assetPacks.pump(); });
}

/// The median of the frames' work times (each frame from its start to the next one's call,
/// drawing and presenting included, the pacer's sleep excluded).
void printFrameStats(std::vector<std::int64_t> work) {
    if (work.empty()) return;
    const auto middle = work.begin() + static_cast<std::ptrdiff_t>(work.size() / 2);
    std::nth_element(work.begin(), middle, work.end());
    std::cout << "quorlith: median frame time " << static_cast<double>(*middle) / 1000.0
              << " ms over " << work.size() << " frames" << std::endl;
}

bool limitReached(const ClientOptions& options, std::int64_t framesRun) {
    if (options.frames && framesRun >= *options.frames) return true;
    return options.seconds &&
           static_cast<double>(engine::Time::realtimeMicros()) >= *options.seconds * 1e6;
}

// The exit code of a scripted run: 0 when every step was played.
int scriptOutcome(const InputScriptPlayer& script) {
    if (script.finished()) {
        std::cout << "quorlith: input script done" << std::endl;
        return 0;
    }
    if (!script.failure().empty()) {
        std::cerr << "quorlith: " << script.failure() << std::endl;
    } else {
        std::cerr << "quorlith: the run ended before the input script did, at "
                  << script.currentStep() << std::endl;
    }
    return kScriptFailed;
}

}  // namespace

int runClient(const ClientOptions& options) {
    chooseFolders(options);
    loadRemoteValues(options);
    engine::Localization localization(std::filesystem::path(options.contentDir) / "Localization");
    const LocalizationInUse terms(localization);

    ScreenshotWriter screenshots(options.screenshotDir, options.screenLayout);
    if (!screenshots.prepare()) return 1;

    auto renderer = engine::render::Renderer::create({
        .width = kScreenWidth,
        .height = kScreenHeight,
        .window = !options.headless,
        .spriteFolder = artFolder(),
    });
    if (!renderer) {
        std::cerr << "quorlith: the front end could not start (see the log above)"
                  << (options.headless ? "" : "; without a display, run with --headless") << "\n";
        return 1;
    }
    registerFrameServices();
    registerShellScenes();
    registerShellFeatures();
    registerShopFeatures();
    registerItemsFeatures();
    registerConnectionScenes();
    registerConnectionFeatures();
    registerHeroFeatures();
    registerModesFeatures();
    registerBattleFeatures();
    registerBoardFeatures();
    registerSocialFeatures();
    createClientEventSystem();

    if (engine::SceneManager::hasScene(kFirstScene)) {
        engine::SceneManager::loadScene(kFirstScene);
    } else {
        std::cerr << "quorlith: no scene \"" << kFirstScene
                  << "\" is registered; running an empty scene\n";
    }

    std::optional<InputScriptPlayer> script;
    if (options.inputScript) script.emplace(*options.inputScript);
    const InputScriptPlayer::Shoot shoot = [&](std::string_view label) {
        screenshots.write(*renderer, label);
    };

    // A script counts frames: its runs step the clock by whole frames (docs/input-script.md).
    FramePacer pacer(kFramePeriod, script ? FramePacer::Step::Fixed : FramePacer::Step::Measured);
    std::string shownScene;
    int shownSceneFrames = 0;
    std::vector<std::string> requested;
    std::int64_t framesRun = 0;
    std::vector<std::int64_t> frameWork;
    if (options.frameStats) frameWork.reserve(kFrameStatsReserve);
    while (!limitReached(options, framesRun)) {
        if (script) script->postInput(*renderer);
        if (renderer->pumpEvents().quitRequested) break;
        if (engine::sdk::services().device.quitRequested()) break;  // the game's quit button
        engine::Engine::frame(pacer.nextFrame());
        if (options.frameStats && framesRun > 0) frameWork.push_back(pacer.lastWorkMicros());
        ++framesRun;
        renderer->draw();
        if (std::string scene = engine::SceneManager::activeSceneName(); scene != shownScene) {
            shownScene = std::move(scene);
            shownSceneFrames = 0;
            screenshots.write(*renderer, "scene-" + shownScene);
        } else if (++shownSceneFrames == kSceneSettleFrames) {
            screenshots.write(*renderer, "scene-" + shownScene + "-settled");
        }
        engine::render::takeScreenshotRequests(requested);
        for (const std::string& label : requested) {
            std::cout << "quorlith: screen open: " << label << std::endl;
            screenshots.write(*renderer, label);
        }
        if (script) script->afterFrame(shownScene, requested, shoot);
        renderer->present();
        if (script && (script->finished() || !script->failure().empty())) break;
    }
    screenshots.write(*renderer, "final");
    // Objects go while the module registries they unregister from still exist; static
    // destruction at exit has no order to rely on.
    engine::Engine::reset();

    std::cout << "quorlith: ran " << framesRun << " frames; reached scene \"" << shownScene << "\"";
    if (screenshots.enabled())
        std::cout << "; " << screenshots.written() << " screenshots in "
                  << screenshots.folder().string();
    std::cout << std::endl;
    if (options.frameStats) {
        printFrameStats(frameWork);
        std::cout << "quorlith: drew " << renderer->drawnFrames() << " of " << framesRun
                  << " frames" << std::endl;
    }
    return script ? scriptOutcome(*script) : 0;
}
