#pragma once
// The persistent game manager: the current login's rooms, the battle context, the global
// notices and dialogs, and the keep-alive loop (a ping every 40 s of game time, for the life
// of the process). One instance; a later copy destroys its own object.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/M_Condition.h"
#include "battle/RewardConditions.h"
#include "connection/LoadingManager.h"
#include "connection/M_Room.h"
#include "connection/M_User.h"
#include "data/GameManagerTables.h"
#include "data/M_Character.h"
#include "data/M_ItemRes.h"
#include "data/M_MBoss.h"
#include "heroes/M_Hero.h"
#include "heroes/M_HeroCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/C_Enum.h"

namespace engine {
class Localization;
}

class GameManager : public engine::Behaviour, public GameManagerTables {
public:
    using Action = std::function<void()>;
    static constexpr float kKeepAliveSeconds = 40.0f;

    static GameManager* instance;
    static constexpr float kRequestWatchSeconds = 5.0f;

    // The current login.
    M_Room RoomVO;
    M_Room ChatRoomVO;
    std::map<std::int32_t, M_Room> chatRoomDict;
    bool reConnect = false;
    /// The player of the last fresh login.
    M_User m_User;
    /// The scene each engine scene was last opened from (ScenesManager's back map); entries
    /// are added or overwritten, never removed.
    std::map<std::string, std::string> scenesDic;

    // The battle context.
    std::int32_t typeBattle = -1;
    std::int32_t current_area = -1;
    std::int32_t current_station = -1;
    std::int32_t rebattle_station = -1;
    std::int64_t m_uidFriendOffline = -1;
    std::int32_t total_star_campaign = 0;
    std::int64_t m_uidAttackArena = -1;
    std::vector<std::string> m_listSkillSage;
    std::vector<M_ItemRes> listRewardWhenWin;
    std::string map_bonus;
    bool isChristmas = false;
    /// Developer switch of test builds: the battle's test controls and overlay.
    bool isTestPlay = false;
    /// Test builds: the battle screen's replay test controls act.
    bool isTestReplay = false;
    std::int32_t nbFreeArena = 0;
    /// Battle speed: every battle wait is divided by it (2.5 with the speed-up toggle on).
    float myTimeScale = 1.75f;
    bool isScaleTime = false;
    std::vector<std::shared_ptr<M_Character>> listEnemies;
    C_Enum::ID_DarkGate id_DG = C_Enum::ID_DarkGate::None;
    std::shared_ptr<M_MBoss> mBoss_DG;

    // The hero-screen context.
    C_Enum::status status = C_Enum::status::user;
    std::shared_ptr<M_Hero> m_Hero;
    std::shared_ptr<M_HeroCache> m_HeroCache;
    std::int32_t indexHero = 0;
    /// Every hero kind; created empty and filled by nothing.
    std::vector<std::shared_ptr<M_Hero>> heros;
    /// The blessed owned heroes: set by the roster's owned listing, emptied by the header's
    /// reset when the home header shows again.
    std::vector<std::shared_ptr<M_HeroCache>> listBlessingHr;
    bool isHeroAcademyScene = false;
    bool defaultCelestialBeast = false;

    /// The stored setting "language" as read by the last JSON_LOAD ("" when unset).
    std::string lang;

    // The summon timer (developer log only).
    bool isSummonRequest = false;
    double summonTime = 0.0;

    /// The dialog objects (each carries a DialogConfirm); made inactive under the manager
    /// when the scene gives none.
    engine::ObjRef<engine::GameObject> NotiConfirmPrf;
    engine::ObjRef<engine::GameObject> DialogConfirmOneBtn;
    engine::ObjRef<engine::GameObject> NotiDisconnect;
    /// The asset-pack download icon (from the scene; none headless).
    engine::ObjRef<engine::GameObject> IconDownloadPADAll;
    /// The other-player popup, made under the manager on first use.
    engine::ObjRef<engine::GameObject> PlayerProfilePrf;

    /// A two-second toast: an error toast for a code, or a notice toast when isText.
    void showNoti(const std::string& text, bool isText);
    /// The two-button dialog: labelled btnYes / btnNo as given when either is non-empty, else
    /// by the terms "retry" / "Quit"; no text shows nothing.
    void showNotiConfirm(std::optional<std::string> text, engine::GameObject* target, Action onOk,
                         const std::string& btnYes, const std::string& btnNo, Action onNo);
    /// The confirm dialog labelled "Confirm" / "Quit"; no text shows nothing.
    void showDialogConfirm(std::optional<std::string> text, engine::GameObject* target, Action onOk,
                           Action onNo);
    /// The modal lost-connection dialog with one OK action; no text shows nothing.
    void showNotiConfirmDisConnect(std::optional<std::string> text, engine::GameObject* target,
                                   Action onOk);
    /// Template path of the reward popup.
    std::string RewardPrf = "Prefabs/RewardPrf";
    /// The reward popup for id-and-amount rewards, under the main camera. Hero, equipment and
    /// gem ids become records of their kind first.
    void showRewardPrf(const std::vector<M_ItemRes>& rewards,
                       const std::vector<M_Condition>* conditions, Action onClose, bool addCache);
    /// A new reward popup at the top of the scene listing the records, with the conditions
    /// box when conditions are given; onClose runs once when it closes.
    void showRewardPrf(const RewardConditions::RewardList& rewards,
                       const std::vector<M_Condition>* conditions, Action onClose, bool noCamera,
                       bool addCache);
    /// The reward popup with a campaign station's star tiers and their conditions.
    void ShowRewardWhenVictory(const M_Station& station,
                               const std::vector<M_Condition>& conditions);
    /// The item info popup of a special item; another id is only logged.
    void ShowItem_Info(const M_ItemRes& item);
    /// Opens the hero detail screen on that hero kind; an unknown id does nothing.
    void showHeroInfo(const std::string& heroId);
    /// The quest panel (from the scene, or made under the manager on first use).
    engine::ObjRef<engine::GameObject> QuestUI;
    /// Shows the quest panel; from the campaign its all-time tab.
    void ShowQuestUI(bool fromCampaign);
    /// The hook feature screens call when they open: it walks every button of the loaded
    /// scenes and changes nothing.
    void buttonSound();
    void showLoading(TypeLoading kind);
    void hideLoading();
    /// Resets the login's battle state after a lost connection.
    void SetDefault();
    /// Every configuration table (see GameManagerTables), then the stored language setting.
    bool JSON_LOAD();
    /// Read the quest table / the quest chest table again (the quest screen's daily reset). A
    /// table that does not read is logged and the current one kept.
    void loadConfigQuest();
    void loadConfigQuestChest();
    /// The code whose display name in languageDict is exactly `displayName` (the first in
    /// table order); "en" when none is.
    std::string GetLanguageCode(std::string_view displayName) const;
    /// Shows the download icon while the asset-pack manager still lacks packs; hides it
    /// otherwise, also without a manager.
    void ShowIconDownloadPAD();
    /// Shows the other-player popup and asks it to load that player.
    void ShowPlayerProfile(std::int64_t uid, bool isFriend);
    /// Selects the celestial beast with this id and clears every other one.
    void ChangeDataSelectCelestial(std::string_view beastId);

    /// One-shot listeners run by the next InvokeEvent_ChangeScene (leaving a battle).
    static void AddEvent_ChangeScene(Action listener);
    /// Runs every listener once in the order added, then forgets them all. A listener that
    /// throws is logged and the ones after it still run.
    static void InvokeEvent_ChangeScene();

    // Energy clock: one point per timeR seconds up to the cap, regenerated locally between
    // the server's energy replies. The state lives in CacheManager.
    /// Replaces the running clock; odd = seconds already gone of the current period.
    void StartClockEnergy(std::int32_t timeR, std::int32_t odd);
    /// Spends points locally; the running clock keeps its countdown.
    static void ConsumeEnergy(std::int32_t value);
    /// One keep-alive ping now.
    static void PingToServer();

    /// A 5-second request watchdog that opens the "C0" confirm dialog when it fires.
    void startCoutingRequestTime();
    /// Stops the oldest watchdog, fired or not.
    void stopCountingRequest();
    std::size_t watchdogCount() const { return RequestServerTime.size(); }

    /// The terms players see come from here; without a localisation a term shows as itself.
    static void setLocalization(const engine::Localization* localization);
    static std::optional<std::string> FindTerm(std::string_view term);
    static std::string Translate(std::string_view term);
    /// The localisation's current language code; "en" without a localisation.
    static std::string CurrentLanguageCode();

protected:
    void Awake() override;
    void OnEnable() override;
    /// The summon timer, while the tavern is open.
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine _UpdateTime();
    static engine::Routine clockEnergy(std::int32_t timeR, std::int32_t odd);
    static engine::Routine requestWatchdog();
    engine::RoutineHandle keepAlive_;
    engine::RoutineHandle energyClock_;
    std::vector<engine::RoutineHandle> RequestServerTime;  // in start order
};
