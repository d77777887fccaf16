/*
 * Routes the player between the game's full screens: each show method creates its screen on first
 * use, hides what lies behind it and keeps the scene stack in step. The common path is
 * simpleScreen, which checks the locks and the template, toggles the objects behind, then runs
 * showStep and stackStep; screens with another order or another way back call those steps
 * themselves. The home and adventure bases are shared by nearly all of them, with InAdventureScene
 * remembering which one to return to. The store and the purchase-event boards can appear after a
 * server answer, so their callbacks hold weak references and boards are kept by id in dicsIAP_UI.
 * On start it also decides whether the tutorial runs.
 */
#include "shell/UiManager.h"

#include <algorithm>
#include <vector>

#include "battle/UIPlayManager.h"
#include "connection/LoadingManager.h"
#include "connection/PAD_Manager.h"
#include "connection/ServersManager.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/render/ScreenshotRequests.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/world/Camera.h"
#include "shell/GameManager.h"
#include "shell/HomeGame.h"
#include "shell/TutorialManage.h"
#include "shell/playerGUIPrf.h"
#include "shop/IAPEvent.h"
#include "shop/IAPManager.h"
#include "shop/IAP_Dungeon.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/M_IAPDungeon.h"
#include "shop/M_IAPPackage.h"
#include "shop/SummonScene.h"
#include "shop/TavernScene.h"

UiManager* UiManager::instance = nullptr;

using Scene = C_Enum::ScenceName;
using engine::GameObject;

namespace {

void showLoadingIcon() {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
}

void hideLoadingIcon() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

// Visits an object before its descendants and hands the same vector down the recursion, so
// getComponents has to add to the vector, not replace what it already holds.
void collectCanvases(GameObject* root, std::vector<engine::Canvas*>& out) {
    root->getComponents(out);
    for (engine::Transform* child : root->transform()->children()) {
        collectCanvases(child->gameObject(), out);
    }
}

// Splits at commas and keeps empty fields, so the result has at least one entry and fields[0] can
// be read without a size check: "0,1,-1" gives three fields, "" gives one empty field. On the last
// field comma is npos, and substr then takes everything that is left.
std::vector<std::string> splitStage(const std::string& stage) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = stage.find(',', start);
        fields.push_back(stage.substr(start, comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------

void UiManager::Awake() {
    instance = this;
    CacheManager::enterScene(Scene::HomeGame);
}

void UiManager::Start() {
    runTutorialDecision();
}

void UiManager::OnDestroy() {
    // The pointer is cleared only while it still names this object; if a newer router has already
    // taken it over in Awake, the late destruction of the old one must not wipe it.
    if (instance == this) instance = nullptr;
}

// ---- The common procedure ---------------------------------------------------------------

void UiManager::setShown(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void UiManager::setShown(const engine::ObjRef<GameObject>& object, bool shown) {
    setShown(object.get(), shown);
}

// Stops at the first lock that applies, so the player gets one notice even when both would refuse.
// A lock whose manager does not exist does not apply, and an empty list refuses nothing. Without a
// GameManager the refusal still stands, just without a notice.
bool UiManager::refusedByLocks(std::initializer_list<Lock> locks) const {
    for (const Lock lock : locks) {
        const bool applies =
            lock == Lock::Tutorial
                ? TutorialManage::instance &&
                      !TutorialManage::instance->CheckEndTut(C_Enum::TUTORIAL::FULL_CAMPAIGN_1)
                : PAD_Manager::Instance && !PAD_Manager::Instance->AlreadyDataAll &&
                      !ServersManager::isBuildFull;
        if (!applies) continue;
        if (GameManager::instance) {
            GameManager::instance->showNoti(
                GameManager::Translate(lock == Lock::Tutorial ? "LB_Tut_noti" : "LB_noti_download"),
                true);
        }
        return true;
    }
    return false;
}

// Null has two meanings here: nothing needs creating, or the template was not found. canCreate
// repeats the first test to tell them apart.
const engine::Template* UiManager::screenTemplate(const ScreenStep& step) const {
    if (step.slot->alive() || step.templateName.empty()) return nullptr;
    return QuickFunction::getObject("Scenes/" + std::string(step.templateName));
}

// Callers ask this before they hide anything, so a missing template leaves the player on the
// current screen and not on an empty one. A step without a template name passes even if its slot
// is empty; setShown then skips the null object.
bool UiManager::canCreate(const ScreenStep& step) const {
    if (step.slot->alive() || step.templateName.empty()) return true;
    if (screenTemplate(step)) return true;
    engine::log::error("screen template Scenes/", step.templateName,
                       " is missing: ", C_Enum::nameOf(step.id), " not opened");
    return false;
}

// Does nothing for a live slot, so it can be called on each show without making a second copy.
// With a null parent the screen is created without one.
void UiManager::create(const ScreenStep& step, GameObject* parent) {
    if (step.slot->alive() || step.templateName.empty()) return;
    const engine::Template* source = screenTemplate(step);
    if (!source) return;
    if (step.loadingIcon) showLoadingIcon();
    *step.slot = engine::Instantiate(source, parent ? parent->transform() : nullptr);
    if (step.loadingIcon) hideLoadingIcon();
}

// An open pushes the step's own scene, while a close pops without naming one, so each close has to
// match an earlier push. The screenshot takes the template name, or the scene's enum name for a
// screen that has no template.
void UiManager::stackStep(const ScreenStep& step, bool show) {
    if (!show) {
        CacheManager::backScene();
        return;
    }
    CacheManager::enterScene(step.id);
    engine::render::requestScreenshot(step.templateName.empty() ? C_Enum::nameOf(step.id)
                                                                : step.templateName);
}

void UiManager::showStep(const ScreenStep& step, bool show) {
    create(step, CanvasScenes_Height.get());
    setShown(*step.slot, show);
}

// One list serves both directions: the objects in it are hidden on opening and shown again on
// closing. showCampaign(true) turns off CanvasStatic and AdventureScene and turns on Campaign;
// showCampaign(false) reverses all three. Null entries are skipped, so callers can pass get()
// results unchecked.
void UiManager::simpleScreen(const ScreenStep& step, bool show,
                             std::initializer_list<GameObject*> hidden,
                             std::initializer_list<Lock> locks) {
    if (refusedByLocks(locks) || !canCreate(step)) return;
    for (GameObject* object : hidden) setShown(object, !show);
    showStep(step, show);
    stackStep(step, show);
}

// Answers from what is active right now, so it suits opening a screen. Once a screen has hidden
// both bases, home is inactive and this gives the adventure base whichever one the player came
// from; closing therefore uses currentBase or headerBase.
GameObject* UiManager::shownBase() const {
    GameObject* home = HomeScene.get();
    return home && home->activeSelf() ? home : AdventureScene.get();
}

GameObject* UiManager::currentBase() const {
    return InAdventureScene ? AdventureScene.get() : HomeScene.get();
}

// Picks the base by the scene name the header carries: the home name gives the home scene, any
// other name the adventure scene. Without a header the InAdventureScene flag decides.
GameObject* UiManager::headerBase() const {
    const playerGUIPrf* header = playerGUIPrf::instance;
    if (!header) return currentBase();
    return header->SceneName == C_Enum::nameOf(Scene::HomeGame) ? HomeScene.get()
                                                                : AdventureScene.get();
}

// ---- Screens ----------------------------------------------------------------------------

void UiManager::showSageAcademy(bool show) {
    simpleScreen({&SageAcademy, "SageAcademy", Scene::Sage_Academy}, show,
                 {CanvasStatic.get(), currentBase()});
}

void UiManager::showZirariCottage(bool show) {
    simpleScreen({&ZirariCottage, "ZirariCottage", Scene::ZirariCotage}, show,
                 {CanvasStatic.get(), HomeScene.get()}, {Lock::Tutorial, Lock::Pack});
}

void UiManager::showTowerOfTime(bool show) {
    const ScreenStep step{&TowerOfTime, "TowerOfTime", Scene::Tower_Of_Time};
    if (!canCreate(step)) return;
    setShown(CanvasStatic, !show);
    setShown(AdventureScene, !show);
    // Tested here although create makes the same test, so that the camera wiring below runs once,
    // for a new instance. This screen also hangs under HomeGame, which is why it does not go
    // through showStep.
    if (!TowerOfTime.alive()) {
        create(step, HomeGame.get());
        // Its canvases draw through the main camera, as the world behind them does.
        if (GameObject* tower = TowerOfTime.get()) {
            std::vector<engine::Canvas*> canvases;
            collectCanvases(tower, canvases);
            for (engine::Canvas* canvas : canvases) canvas->setWorldCamera(engine::Camera::main());
        }
    }
    setShown(TowerOfTime, show);
    stackStep(step, show);
}

void UiManager::showHeroLibrary(bool show) {
    const ScreenStep step{&HeroLibraryUI, "HeroLibrary", Scene::HeroLibrary};
    if (!canCreate(step)) return;
    showStep(step, show);
    stackStep(step, show);
    // Closing pops twice; the second push of an open is a no-op on the stack.
    if (!show) CacheManager::backScene();
}

void UiManager::showHeroAcademy(bool show) {
    const ScreenStep step{&HeroAcademyUI, "HeroAcademy", Scene::HeroAcademy};
    if (!canCreate(step)) return;
    if (show) {
        setShown(shownBase(), false);
        setShown(CanvasStatic, false);
    } else {
        // Both bases are inactive by now, so the one to bring back comes from the InAdventureScene
        // flag, and the header is switched to match it.
        setShown(CanvasStatic, true);
        setShown(currentBase(), true);
        if (playerGUIPrf::instance) playerGUIPrf::instance->showAdventure(InAdventureScene);
    }
    showStep(step, show);
    stackStep(step, show);
    // Closing pops twice; the second push of an open is a no-op on the stack.
    if (!show) CacheManager::backScene();
}

// Closing destroys this screen where the others are merely hidden, so the next open builds it
// anew. It cannot use simpleScreen for that reason.
void UiManager::showTarven(bool show) {
    const ScreenStep step{&TavernUI, "Tavern", Scene::Tarvern};
    if (!canCreate(step)) return;
    setShown(CanvasStatic, !show);
    setShown(HomeScene, !show);
    if (show) {
        CacheManager::enterScene(step.id);
        // A live tavern is already on display, since closing destroys it; there is nothing left to
        // create or show.
        if (TavernUI.alive()) return;
        showStep(step, true);
        engine::render::requestScreenshot(step.templateName);
        return;
    }
    CacheManager::backScene();
    engine::Destroy(TavernUI.get());
    // The slot has to be emptied along with the object, because create skips a slot that is still
    // alive. The two static instances below are cleared too, so that no code reaches the destroyed
    // screen through them.
    TavernUI.reset();
    TavernScene::instance = nullptr;
    SummonScene::instance = nullptr;
}

void UiManager::showMyrtleShop(bool show) {
    const ScreenStep step{&ShopUI, "MyrtleShop", Scene::ShopInGame};
    if (refusedByLocks({Lock::Tutorial, Lock::Pack}) || !canCreate(step)) return;
    // The previous scene has to be read before stackStep pops the stack. If the shop was opened
    // from the cottage, closing it brings the cottage back and leaves CanvasStatic and the home
    // scene hidden behind it; otherwise those two return.
    const bool overCottage = !show && CacheManager::getPreviousScene() == Scene::ZirariCotage;
    if (!overCottage) {
        setShown(CanvasStatic, !show);
        setShown(HomeScene, !show);
    }
    showStep(step, show);
    if (overCottage) setShown(ZirariCottage, true);
    stackStep(step, show);
}

void UiManager::showAlliance(bool show) {
    simpleScreen({&GuildUI, "Alliance", Scene::Alliance}, show,
                 {CanvasStatic.get(), HomeScene.get()}, {Lock::Tutorial, Lock::Pack});
}

void UiManager::showBlackSmith(bool show) {
    // No template name means create never fills this slot: the object is merely switched on and
    // off when it exists. Home stays active behind it.
    simpleScreen({&BlackSmithScene, {}, Scene::Blacksmith}, show, {});
}

// Opens a screen over BlackSmithScene and hides that, the home scene and CanvasStatic. Closing
// shows all three, so the player lands back on the blacksmith with home behind it.
void UiManager::blacksmithScreen(const ScreenStep& step, bool show) {
    if (!canCreate(step)) return;
    setShown(BlackSmithScene, !show);
    showStep(step, show);
    stackStep(step, show);
    setShown(HomeScene, !show);
    setShown(CanvasStatic, !show);
}

void UiManager::showGemWork(bool show) {
    blacksmithScreen({&GemWorkUI, "GemWork", Scene::BlacksmithGemworks}, show);
}

void UiManager::showArmory(bool show) {
    blacksmithScreen({&ArmoryUI, "Armory", Scene::BlacksmithArmory}, show);
}

void UiManager::showCelestial(bool show) {
    const ScreenStep step{&CelestialUI, "Celestial", Scene::Celestial};
    if (!canCreate(step)) return;
    if (show) {
        setShown(shownBase(), false);
        setShown(CanvasStatic, false);
        showStep(step, true);
        stackStep(step, true);
        return;
    }
    // The opening branch hid the base, so activity can no longer tell which one it was; the
    // header's scene name does.
    setShown(headerBase(), true);
    setShown(CanvasStatic, true);
    showStep(step, false);
    stackStep(step, false);
}

void UiManager::showCelestialChoose(bool show) {
    simpleScreen({&CelestialChooseSceneUI, "CelestialChoose", Scene::Celestial_Choose}, show,
                 {CelestialUI.get()});
}

void UiManager::showChatScene(bool show) {
    simpleScreen({&ChatScene, "ChatScene", Scene::ChatScene}, show, {},
                 {Lock::Tutorial, Lock::Pack});
}

void UiManager::showCampaign(bool show) {
    simpleScreen({&Campaign, "Campaign", Scene::Campaign}, show,
                 {CanvasStatic.get(), AdventureScene.get()});
}

void UiManager::showMilestone(bool show) {
    simpleScreen({&Milestone, "Milestone", Scene::Milestone}, show,
                 {CanvasStatic.get(), AdventureScene.get()});
}

void UiManager::showMonsterHunt(bool show) {
    // The trailing false leaves out the loading icon while the screen is created.
    simpleScreen({&MonsterHunt, "MonsterHunt", Scene::MonsterHunt, false}, show,
                 {CanvasStatic.get(), AdventureScene.get()});
}

void UiManager::showHeroCircle(bool show) {
    // The locks are tested for opening alone and not passed to simpleScreen, which would test them
    // on closing as well and could keep the player inside.
    if (show && refusedByLocks({Lock::Tutorial, Lock::Pack})) return;
    simpleScreen({&HeroCircle, {}, Scene::HeroCircle}, show, {});
}

void UiManager::showMirageGarden(bool show) {
    simpleScreen({&MirageUI, "MirageGarden", Scene::Mirage}, show,
                 {HomeScene.get(), CanvasStatic.get(), HeroCircle.get()});
}

void UiManager::showAscension(bool show) {
    simpleScreen({&AscensionUI, "Ascension", Scene::Ascension}, show,
                 {HomeScene.get(), CanvasStatic.get(), HeroCircle.get()});
}

void UiManager::showExpedition(bool show) {
    const ScreenStep step{&ExpeditionScene, "Expedition", Scene::ExpeditionScene};
    if (!canCreate(step)) return;
    // The stack moves first here, so the expedition is already the current scene while its
    // template is being instantiated.
    stackStep(step, show);
    showStep(step, show);
}

void UiManager::showArenaUI(bool show) {
    simpleScreen({&ArenaUI, "Arena", Scene::Arena, false}, show,
                 {CanvasStatic.get(), AdventureScene.get()});
}

void UiManager::showMissionBlitz(bool show) {
    simpleScreen({&MissionBlitz, "MissionPuzzle", Scene::MissionBlitz, false}, show,
                 {CanvasStatic.get(), AdventureScene.get()});
}

void UiManager::showBattleSetUp(bool show) {
    simpleScreen({&FightingP2, {}, Scene::BattleSetUp}, show, {HomeGame.get()});
    // These calls follow unconditionally, which holds because the step above has no locks and no
    // template that could stop it. The loading screen is taken down on closing as well.
    if (UIPlayManager::instance) UIPlayManager::instance->showBattleSetup(show);
    if (GameManager::instance) GameManager::instance->hideLoading();
}

void UiManager::showHomeScene(bool show) {
    setShown(HomeScene, show);
    setShown(CanvasStatic, show);
    // Hiding leaves the scene stack alone; showing enters the home scene and runs its town entry.
    if (!show) return;
    CacheManager::enterScene(Scene::HomeGame);
    // The leading :: picks the class; inside this class plain HomeGame is the member object.
    if (::HomeGame::instance) ::HomeGame::instance->enterHomeTown();
}

void UiManager::showExchangeHeroXmas(bool show) {
    // With Scene::NONE there is nothing to put on the stack, so stackStep is left out and the
    // screenshot is requested by hand.
    const ScreenStep step{&UIXmas, "exchange_christmas", Scene::NONE};
    if (!canCreate(step)) return;
    showStep(step, show);
    if (show) engine::render::requestScreenshot(step.templateName);
}

// ---- The store --------------------------------------------------------------------------

void UiManager::showIAP(bool show) {
    // The tab opener is not run here: storeGoStep stores it in the store component as
    // ActionGoScenes. It looks IAP_Scenes up when it runs, since the store screen may not exist
    // yet at this point.
    showStore(
        [] {
            if (IAP_Scenes::Instance) IAP_Scenes::Instance->onClickSkyMarket();
        },
        false, show);
}

void UiManager::showVipInIAP(bool show) {
    showStore(
        [] {
            if (IAP_Scenes::Instance) IAP_Scenes::Instance->onClickHall_Of_Magic();
        },
        false, show);
}

void UiManager::showDungeonInIAP(bool show) {
    showStore(
        [] {
            // The true below marks the dungeon tab, for which storeGoStep also toggles
            // CanvasStatic and the current base.
            if (IAP_Scenes::Instance) IAP_Scenes::Instance->onClickVoyagerofLeague();
        },
        true, show);
}

void UiManager::showStore(std::function<void()> tabOpener, bool dungeonTab, bool show) {
    const ScreenStep step{&IAPScene, "IAP", Scene::IAP};
    if (refusedByLocks({Lock::Pack}) || !canCreate(step)) return;
    // With an empty product list the store opens from the load callback; otherwise it opens at
    // once.
    if (IAPManager::Instance().dicsProducts.empty()) {
        showLoadingIcon();
        // The store may answer after the home scene is gone: the router is looked up again.
        const engine::ObjRef<UiManager> router = this;
        // Everything is captured by value because the callback can run after this call has
        // returned. The icon is hidden before the router is tested, so it goes away even if the
        // router is gone.
        auto goStep = [router, tabOpener, dungeonTab, show] {
            hideLoadingIcon();
            if (UiManager* self = router.get()) self->storeGoStep(tabOpener, dungeonTab, show);
        };
        // A failed load goes on to the same step after logging, so the store still opens, and the
        // loading icon is hidden on both paths.
        IAPManager::LoadDataNW(goStep, [goStep] {
            engine::log::error("IAP error!");
            goStep();
        });
    } else {
        storeGoStep(tabOpener, dungeonTab, show);
    }
    // The stack changes straight away, without waiting for the products, so while they load the
    // store is already the current scene.
    stackStep(step, show);
}

void UiManager::storeGoStep(const std::function<void()>& tabOpener, bool dungeonTab, bool show) {
    if (!IAPScene.alive()) {
        create({&IAPScene, "IAP", Scene::IAP}, CanvasScenes_Height.get());
        // A new store is kept inactive until its tab opener is set, so that activating it on the
        // last line finds ActionGoScenes in place.
        setShown(IAPScene, false);
    }
    DATA_FAIL_IF_VOID(!IAP_Scenes::Instance, "the store screen has no store component");
    IAP_Scenes::Instance->ActionGoScenes = tabOpener;
    if (dungeonTab) {
        setShown(CanvasStatic, !show);
        setShown(currentBase(), !show);
    }
    setShown(IAPScene, show);
}

// ---- Base and popups --------------------------------------------------------------------

void UiManager::showAdventure(bool show) {
    setShown(HomeScene, !show);
    setShown(AdventureScene, show);
    // currentBase reads this flag, so it decides which base comes back when a screen closes. The
    // switch itself is not put on the scene stack.
    InAdventureScene = show;
    engine::render::requestScreenshot(C_Enum::nameOf(show ? Scene::Adventure : Scene::HomeGame));
    if (!show && ::HomeGame::instance) ::HomeGame::instance->enterHomeTown();
}

// Swaps a popup for the base without touching the scene stack or CanvasStatic. Opening hides the
// base that is active; closing goes by the header, as neither base need be active then.
void UiManager::CanvasStaticsFullScenePopup(GameObject* obj, bool show) {
    if (show) {
        setShown(shownBase(), false);
    } else {
        setShown(headerBase(), true);
    }
    setShown(obj, show);
}

void UiManager::HideZirariCottage() {
    setShown(ZirariCottage, false);
}

void UiManager::setTavernCamera(bool set) {
    // True gives a perspective camera, false an orthographic one.
    if (engine::Camera* camera = engine::Camera::main()) camera->setOrthographic(!set);
}

void UiManager::setCamera(bool set) {
    if (auto* canvas = getComponent<engine::Canvas>()) {
        canvas->setRenderMode(set ? engine::RenderMode::ScreenSpaceOverlay
                                  : engine::RenderMode::ScreenSpaceCamera);
    }
}

// ---- Purchase-event boards --------------------------------------------------------------

GameObject* UiManager::findBoard(const std::string& id) const {
    // Null covers both an id never built and a board destroyed since, as the map holds weak
    // references. find is used so that a lookup adds no entry.
    const auto found = dicsIAP_UI.find(id);
    return found == dicsIAP_UI.end() ? nullptr : found->second.get();
}

GameObject* UiManager::createBoard(const std::string& id) {
    // The id comes from the server: it may only name a board inside the boards' folder.
    const std::optional<std::string> path = QuickFunction::pathWithId("Scenes/7_Days", id);
    if (!path) return nullptr;
    const engine::Template* source = QuickFunction::getObject(*path);
    DATA_FAIL_IF(!source, nullptr, "purchase-event board ", *path, " is missing");
    GameObject* board = engine::Instantiate(
        source, CanvasScenes_Height ? CanvasScenes_Height->transform() : nullptr);
    // insert_or_assign overwrites an entry whose board has died; a plain insert would keep the
    // dead reference and the new board could not be found.
    if (board) dicsIAP_UI.insert_or_assign(id, board);
    return board;
}

void UiManager::showBoardIAP_Special(bool show, const std::string& id) {
    // The banner and the board take turns: showing one hides the other. An id without a board
    // still switches the banner.
    if (IAPEvent::Instance) IAPEvent::Instance->showContentBanner(!show);
    setShown(findBoard(id), show);
}

void UiManager::showBoardSpecial_Noti(bool show, const std::string& id) {
    if (IAPEvent::Instance) IAPEvent::Instance->showContentBanner(!show);
    if (GameObject* board = findBoard(id)) {
        board->setActive(show);
    } else {
        createBoard(id);
    }
    // Looked up again because createBoard may have refused the id or found no template; then there
    // is no board to capture.
    if (show && findBoard(id)) engine::render::requestScreenshot(id);
}

void UiManager::OnHandleIAPEvent(std::vector<M_IAPPackage> item) {
    // The whole list updates the store's configuration, but only its first package gets a board.
    IAP_Scenes::UpdatePacketConfig(item);
    if (item.empty()) return;
    const M_IAPPackage& first = item.front();
    if (GameObject* board = findBoard(first.id)) {
        // The true includes inactive objects, because the board may be hidden when the event
        // arrives.
        const auto* view = board->getComponentInChildren<IAP_PacketPrefabs>(true);
        // The same maxBuy means the board is still current: built with 3 and receiving 3, it is
        // just shown again; receiving 2, it is destroyed and rebuilt. A board without a package
        // view is rebuilt too.
        if (view && view->package.maxBuy == first.maxBuy) {
            board->setActive(true);
            return;
        }
        // The purchases left changed: the board is built anew from the new package.
        engine::Destroy(board);
        // The entry goes with the object, so findBoard cannot hand out the board being destroyed
        // if the rebuild below fails.
        dicsIAP_UI.erase(first.id);
    }
    GameObject* board = createBoard(first.id);
    if (!board) return;
    if (auto* view = board->getComponentInChildren<IAP_PacketPrefabs>(true)) {
        view->UpdateFirstPurchase(first, first.id);
    }
    if (IAPEvent::Instance) IAPEvent::Instance->showContentBanner(false);
    board->setActive(true);
}

void UiManager::OnHandleIAPEvent(M_IAPDungeon item, bool isWelcome) {
    IAP_Scenes::UpdateDungeonConfig(item);
    const std::string id = item.IDTab;
    // Captures item by reference, which works because draw is called only within this method. The
    // back action further down outlives the call and so copies the id.
    auto draw = [&item, isWelcome](GameObject* board) -> IAP_Dungeon* {
        auto* view = board->getComponentInChildren<IAP_Dungeon>(true);
        DATA_FAIL_IF(!view, nullptr, "purchase-event board ", item.IDTab, " has no pass view");
        if (isWelcome) {
            view->UpdateUI_Welcome_7_Day(item);
        } else {
            view->UpdateUI_7days(item);
        }
        return view;
    };
    if (GameObject* board = findBoard(id)) {
        // A welcome board is shown without touching the banner, while the other kind goes through
        // showBoardIAP_Special, which hides it.
        if (isWelcome) {
            board->setActive(true);
        } else {
            showBoardIAP_Special(true, id);
        }
        draw(board);
        return;
    }
    GameObject* board = createBoard(id);
    if (!board) return;
    if (IAP_Dungeon* view = draw(board)) {
        const engine::ObjRef<UiManager> router = this;
        const engine::ObjRef<GameObject> boardRef = board;
        // Set once, when the board is built; later events redraw the same view and keep it. On the
        // home or adventure scene, leaving the board also brings the banner back; on any other
        // scene, or with the router gone, the board is hidden and the banner left alone.
        view->actionBackScene = [router, boardRef, id] {
            const Scene current = CacheManager::getCurrentScene();
            UiManager* self = router.get();
            if (self && (current == Scene::Adventure || current == Scene::HomeGame)) {
                self->showBoardIAP_Special(false, id);
            } else {
                setShown(boardRef, false);
            }
        };
    }
    if (!isWelcome && IAPEvent::Instance) IAPEvent::Instance->showContentBanner(false);
}

// The product id doubles as the board's key, so a purchase whose board was never built is ignored
// here. The position and claim type matter only for the seven-day board.
void UiManager::OnHandleBuyIAP(const std::string& productId, std::int32_t position,
                               IAP_DungeonItem::ClaimType type, bool isWelcome) {
    GameObject* board = findBoard(productId);
    if (!board) return;
    auto* view = board->getComponentInChildren<IAP_Dungeon>(true);
    DATA_FAIL_IF_VOID(!view, "purchase-event board ", productId, " has no pass view");
    if (isWelcome) {
        view->HandleGetRewardWelcome();
    } else {
        view->HandleGetReward7Day(position, type);
    }
}

// ---- Tutorial ---------------------------------------------------------------------------

bool UiManager::shouldRunTutorial(const std::string& stage,
                                  const std::vector<std::int32_t>& finished, bool cheatTut,
                                  const std::string& firstServer, std::int32_t sid,
                                  const std::string& dName) {
    // Pending has three roads: an empty stage; a 0 in the first or second field with -1 among the
    // finished steps and fewer than kCompleteCount of them; or no such 0 but some step finished.
    // So "1,2" with {5} is pending, "1,2" with an empty list is not, and neither is "0" with {4},
    // which lacks the -1. Even then cheatTut must be off, and the saved first server must equal
    // sid, as "7" and 7 do, or the name must be empty.
    const std::vector<std::string> fields = splitStage(stage);
    const bool found = fields[0] == "0" || (fields.size() > 1 && fields[1] == "0");
    const bool started = std::find(finished.begin(), finished.end(), -1) != finished.end();
    const bool open = found && started && finished.size() < TutorialManage::kCompleteCount;
    const bool pending = stage.empty() || open || (!found && !finished.empty());
    return pending && !cheatTut && (firstServer == std::to_string(sid) || dName.empty());
}

// On the first server an empty stage counts as new; otherwise at least three fields are needed
// with -1 in the second: "4,-1,2" is new, "4,-1" is not.
bool UiManager::checkNewTutorial(const std::string& TutorialStage, bool FirstServer) {
    if (!FirstServer) return false;
    if (TutorialStage.empty()) return true;
    const std::vector<std::string> fields = splitStage(TutorialStage);
    return fields.size() >= 3 && fields[1] == "-1";
}

void UiManager::runTutorialDecision() {
    const GameManager* manager = GameManager::instance;
    DATA_FAIL_IF_VOID(!manager, "home scene started without a game manager");
    const M_User& user = manager->m_User;
    if (shouldRunTutorial(user.stage, user.listTutSuccess, ServersManager::cheatTut,
                          engine::PlayerPrefs::GetString("first_server"), user.sid, user.dName)) {
        showTutorial();
        return;
    }
    // With no tutorial to run, the objects tagged for it are removed from the scene.
    std::vector<GameObject*> tutorialObjects;
    GameObject::findGameObjectsWithTag("Tutorial", tutorialObjects);
    for (GameObject* object : tutorialObjects) engine::Destroy(object);
}

void UiManager::showTutorial() {
    // An existing manager is resumed: it loads the tutorial if the user has first_server set,
    // otherwise it starts at step 1 with the rename dialog. Without a manager the tutorial
    // template is instantiated.
    if (TutorialManage* manager = TutorialManage::instance) {
        const GameManager* game = GameManager::instance;
        if (game && game->m_User.first_server) {
            manager->OnLoadTUT();
        } else {
            manager->curTUT = 1;
            manager->ShowDialogRename();
        }
        return;
    }
    const engine::Template* source = engine::Templates::find(tutorial);
    DATA_FAIL_IF_VOID(!source, "tutorial template \"", tutorial, "\" is missing");
    objTut = engine::Instantiate(source,
                                 CanvasScenes_Height ? CanvasScenes_Height->transform() : nullptr);
    // Tested again because creating the template may have brought the manager to life. The -1
    // recorded here is the mark shouldRunTutorial looks for to tell that the tutorial was started.
    if (TutorialManage::instance) TutorialManage::instance->UpdateListTutSuccess(-1);
}
