#pragma once
// The screen router of the home scene "HomeGame". It holds the home root, the two base screens
// (home town and adventure map), the header canvas and the parent under which feature screens
// are created from "Scenes/" + name on first use and then kept (the tavern alone is destroyed
// on every close). Every show operation takes `show` (true opens, false closes) and follows one
// procedure:
//   1. locks, in this order, where the operation names them: the tutorial lock (a tutorial
//      manager exists and FULL_CAMPAIGN_1 is not finished; toast "LB_Tut_noti") and the pack
//      lock (the pack manager exists, not all packs are in and the build does not carry all
//      content; toast "LB_noti_download"). A lock refuses the call and changes nothing.
//   2. the objects hidden while the screen is open are set to !show;
//   3. an empty slot is filled from the template under CanvasScenes_Height, with the loading
//      icon shown around the creation. A missing template is a logged error: the slot stays
//      empty and neither the screen nor the stack changes;
//   4. the screen is set to `show`;
//   5. open pushes the screen id (CacheManager::enterScene), close pops once (backScene).
// After a screen opens a screenshot is requested under the screen's name; a base switch asks
// for one under the base it shows ("Adventure" or "HomeGame").
//
// The router also decides on the home scene's first frame whether the tutorial runs, and hosts
// the purchase-event boards (dicsIAP_UI) that the store's replies open. `instance` is set when
// the router awakes and cleared when it is destroyed. Main thread only.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shell/C_Enum.h"
#include "shop/IAP_DungeonItem.h"

namespace engine {
class Template;
}
struct M_IAPDungeon;
struct M_IAPPackage;

class UiManager : public engine::Behaviour {
public:
    static UiManager* instance;

    // Scene objects (bound by the scene's builder).
    engine::ObjRef<engine::GameObject> HomeGame;    // everything of the home but the battle view
    engine::ObjRef<engine::GameObject> FightingP2;  // battle setup and fight view
    engine::ObjRef<engine::GameObject> CanvasScenes_Height;  // parent of created screens
    engine::ObjRef<engine::GameObject> HomeScene;            // base: the home town
    engine::ObjRef<engine::GameObject> AdventureScene;       // base: the adventure map
    engine::ObjRef<engine::GameObject> CanvasStatic;         // the home header canvas
    /// Template path of the tutorial object; objTut is the copy made from it.
    std::string tutorial;
    engine::ObjRef<engine::GameObject> objTut;
    engine::ObjRef<engine::GameObject> HeroCircle;       // part of the scene
    engine::ObjRef<engine::GameObject> BlackSmithScene;  // part of the scene

    // Screen slots: empty until first opened, then the created screen.
    engine::ObjRef<engine::GameObject> SageAcademy;
    engine::ObjRef<engine::GameObject> ZirariCottage;
    engine::ObjRef<engine::GameObject> TowerOfTime;
    engine::ObjRef<engine::GameObject> IAPScene;
    engine::ObjRef<engine::GameObject> ChatScene;
    engine::ObjRef<engine::GameObject> Campaign;
    engine::ObjRef<engine::GameObject> Milestone;
    engine::ObjRef<engine::GameObject> MonsterHunt;
    engine::ObjRef<engine::GameObject> MissionBlitz;
    engine::ObjRef<engine::GameObject> ShopUI;
    engine::ObjRef<engine::GameObject> GuildUI;
    engine::ObjRef<engine::GameObject> HeroAcademyUI;
    engine::ObjRef<engine::GameObject> HeroLibraryUI;
    engine::ObjRef<engine::GameObject> TavernUI;
    engine::ObjRef<engine::GameObject> AscensionUI;
    engine::ObjRef<engine::GameObject> MirageUI;
    engine::ObjRef<engine::GameObject> GemWorkUI;
    engine::ObjRef<engine::GameObject> ArmoryUI;
    engine::ObjRef<engine::GameObject> CelestialUI;
    engine::ObjRef<engine::GameObject> CelestialChooseSceneUI;
    engine::ObjRef<engine::GameObject> ArenaUI;
    engine::ObjRef<engine::GameObject> ExpeditionScene;
    engine::ObjRef<engine::GameObject> UIXmas;

    /// True while the adventure map, not the home town, is the base.
    bool InAdventureScene = false;
    /// Purchase-event boards already created, by package id or tab id.
    std::map<std::string, engine::ObjRef<engine::GameObject>, std::less<>> dicsIAP_UI;

    // Show operations (true opens, false closes).
    void showSageAcademy(bool show);
    void showZirariCottage(bool show);
    void showTowerOfTime(bool show);
    void showHeroLibrary(bool show);
    void showHeroAcademy(bool show);
    void showTarven(bool show);
    void showMyrtleShop(bool show);
    void showAlliance(bool show);
    void showBlackSmith(bool show);
    void showGemWork(bool show);
    void showArmory(bool show);
    void showCelestial(bool show);
    void showCelestialChoose(bool show);
    void showChatScene(bool show);
    void showCampaign(bool show);
    void showMilestone(bool show);
    void showMonsterHunt(bool show);
    void showHeroCircle(bool show);
    void showMirageGarden(bool show);
    void showAscension(bool show);
    void showExpedition(bool show);
    void showArenaUI(bool show);
    void showMissionBlitz(bool show);
    void showIAP(bool show);
    void showVipInIAP(bool show);
    void showDungeonInIAP(bool show);
    void showBattleSetUp(bool show);
    void showHomeScene(bool show);
    void showExchangeHeroXmas(bool show);

    // Base and popups.
    /// Switches the base: adventure map when show, else the home town. No stack step.
    void showAdventure(bool show);
    /// A full-screen popup of the header: hides the shown base on open and restores the base
    /// the header names on close. Header and stack untouched.
    void CanvasStaticsFullScenePopup(engine::GameObject* obj, bool show);
    /// Hides the cottage screen (the cottage opens the shop over itself).
    void HideZirariCottage();
    /// The main camera is perspective when set (the tavern and summon screens), else
    /// orthographic.
    void setTavernCamera(bool set);
    /// The router's own canvas renders as a screen overlay when set, else through its camera.
    void setCamera(bool set);

    // Purchase-event boards.
    /// The banner strip hidden on open, shown on close; an existing board set to `show`.
    void showBoardIAP_Special(bool show, const std::string& id);
    /// As above, creating a missing board from "Scenes/7_Days/" + id.
    void showBoardSpecial_Noti(bool show, const std::string& id);
    /// The store's package list: the first package's board is shown, rebuilt when its maxBuy
    /// changed.
    void OnHandleIAPEvent(std::vector<M_IAPPackage> item);
    /// A pass or the welcome check-in: its board shown and refreshed, created on first use.
    void OnHandleIAPEvent(M_IAPDungeon item, bool isWelcome);
    /// A claim answer of a seven-day pack or the welcome check-in, applied by its board when
    /// one exists for the product id; nothing otherwise.
    void OnHandleBuyIAP(const std::string& productId, std::int32_t position,
                        IAP_DungeonItem::ClaimType type, bool isWelcome);

    // Tutorial.
    /// Loads the tutorial machinery: resumes an existing manager, else creates one from the
    /// `tutorial` template, which records -1 as finished.
    void showTutorial();
    /// Whether the home scene starts the tutorial for this player (the first-frame decision).
    static bool shouldRunTutorial(const std::string& stage,
                                  const std::vector<std::int32_t>& finished, bool cheatTut,
                                  const std::string& firstServer, std::int32_t sid,
                                  const std::string& dName);
    /// A new player at the tutorial's start: false unless FirstServer; true for an empty stage;
    /// else true exactly when the stage has at least 3 fields and field 1 is "-1".
    static bool checkNewTutorial(const std::string& TutorialStage, bool FirstServer);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class Lock { Tutorial, Pack };
    /// One screen: its slot, template name after "Scenes/" (empty for a screen that is part
    /// of the scene), its stack id and whether the loading icon covers its creation.
    struct ScreenStep {
        engine::ObjRef<engine::GameObject>* slot = nullptr;
        std::string_view templateName;
        C_Enum::ScenceName id = C_Enum::ScenceName::NONE;
        bool loadingIcon = true;
    };

    /// The first of `locks` that applies shows its toast; true when one did.
    bool refusedByLocks(std::initializer_list<Lock> locks) const;
    static void setShown(const engine::ObjRef<engine::GameObject>& object, bool shown);
    static void setShown(engine::GameObject* object, bool shown);
    /// The template of an empty slot, else null.
    const engine::Template* screenTemplate(const ScreenStep& step) const;
    /// False (logged) when the slot is empty and its template is missing.
    bool canCreate(const ScreenStep& step) const;
    /// Fills an empty slot under `parent`.
    void create(const ScreenStep& step, engine::GameObject* parent);
    /// Steps 3 and 4: created under CanvasScenes_Height when empty, then set to `show`.
    void showStep(const ScreenStep& step, bool show);
    /// Step 5, and the screenshot of an opened screen.
    void stackStep(const ScreenStep& step, bool show);
    /// The whole procedure with the objects hidden while the screen is open.
    void simpleScreen(const ScreenStep& step, bool show,
                      std::initializer_list<engine::GameObject*> hidden,
                      std::initializer_list<Lock> locks = {});
    /// Gem works and armory: the blacksmith hidden first, home town and header after the stack.
    void blacksmithScreen(const ScreenStep& step, bool show);
    /// The home town when it is shown, else the adventure map.
    engine::GameObject* shownBase() const;
    /// The base the player is on: the adventure map when InAdventureScene, else the home town.
    engine::GameObject* currentBase() const;
    /// The base the header names: the home town when its SceneName is "HomeGame" (without a
    /// header, currentBase).
    engine::GameObject* headerBase() const;
    void showStore(std::function<void()> tabOpener, bool dungeonTab, bool show);
    void storeGoStep(const std::function<void()>& tabOpener, bool dungeonTab, bool show);
    engine::GameObject* findBoard(const std::string& id) const;
    /// A board from "Scenes/7_Days/" + id kept in dicsIAP_UI; null (logged) when the id is
    /// not a plain name or the template is missing.
    engine::GameObject* createBoard(const std::string& id);
    void runTutorialDecision();
};
