#pragma once
// The home header: the canvas over the home town and the adventure map with the player's
// name, level, VIP level, avatar and frame, the three main currencies, the two VIP pass
// countdowns and the idle-loot chest, plus the buttons of the features that are not places on
// the map and the base switch between home town and adventure map.
//
// Other features refresh it through updateMoney, updatePlayerInfo, updateDname and
// updateAvatar. It refreshes itself each time it is shown (OnEnable) and counts its timers
// each frame; the frame step rewrites a text only when the value it shows changed, so a
// frame in which nothing changed allocates nothing.
//
// `instance` is set by the first header and cleared when that header is destroyed; a later
// header takes over only then. Main thread only.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/M_ItemRes.h"
#include "data/TimeSpan.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Templates.h"

namespace engine {
class Animator;
class Button;
class ClipPlayer;
class Image;
class Text;
class ParamObject;
class Template;
}  // namespace engine

class AFKBox;
class Bezier;
class C_Node;

class playerGUIPrf : public engine::Behaviour {
public:
    static constexpr std::string_view kDefaultAvatar = "Sprites/Avatar/Av_profile/stT1015";
    static constexpr const char* kProfileTemplate = "Prefabs/Profile/PlayerInfo";
    static constexpr const char* kCommunityTemplate = "Scenes/Community";
    static constexpr const char* kBagTemplate = "Scenes/Inventory";
    static constexpr std::string_view kGoldId = "MON1001";
    static constexpr std::string_view kDiamondId = "MON1000";
    static constexpr std::string_view kDeedStoneId = "MON1002";
    /// The reward flight's slots (player card, gold, diamonds, merits, bag) and the copies
    /// each flies.
    static constexpr std::int32_t kFlightSlots = 5;
    static constexpr std::int32_t kFlightCopies = 8;
    /// The screenshot name a starting reward flight asks for.
    static constexpr std::string_view kFlightScreen = "RewardFlight";

    static playerGUIPrf* instance;

    // Player.
    engine::ObjRef<engine::Text> playerName;
    engine::ObjRef<engine::Text> playerLv;
    engine::ObjRef<engine::Text> playerVip;
    engine::ObjRef<engine::Image> avatar;
    engine::ObjRef<engine::Image> frame;

    // Currencies.
    engine::ObjRef<engine::Text> GoldTxt;
    engine::ObjRef<engine::Text> ĐiamondTxt;
    engine::ObjRef<engine::Text> DeedStoneTxt;

    // Base switch.
    engine::ObjRef<engine::Button> changeSceneBtn;
    engine::ObjRef<engine::Text> changeSceneTxt;
    std::string Home;        // sprite shown on the map: the way home
    std::string Adventures;  // sprite shown at home: the way to the map
    engine::ObjRef<C_Node> notiHome;
    engine::ObjRef<C_Node> notiAdv;

    // Idle loot.
    engine::ObjRef<engine::GameObject> chest;
    engine::ObjRef<engine::Animator> afkBox;  // triggers "0h", "2h", "4h", "8h"
    engine::ObjRef<engine::GameObject> fastRewardIcon;
    engine::ObjRef<engine::GameObject> AFKPopUp;
    engine::ObjRef<engine::GameObject> fastRewardPopUp;

    // VIP passes.
    engine::ObjRef<engine::Text> Vip_ArchMage;
    engine::ObjRef<engine::Text> Vip_Protector;
    engine::ObjRef<engine::Animator> Animator_VipArchMage;  // bool "IsActivated"
    engine::ObjRef<engine::Animator> Animator_VipProtector;

    // Popups and panels.
    engine::ObjRef<engine::GameObject> profile;
    engine::ObjRef<engine::GameObject> DialogFriend;
    engine::ObjRef<engine::GameObject> DialogMail;
    engine::ObjRef<engine::GameObject> giftCodeReward;
    engine::ObjRef<engine::GameObject> linkAcountEvent;
    engine::ObjRef<engine::GameObject> welcomeGift;
    engine::ObjRef<engine::GameObject> referral;
    engine::ObjRef<engine::GameObject> Community;
    /// The bag popup, made on first use.
    engine::ObjRef<engine::GameObject> bag;
    engine::ObjRef<engine::GameObject> linkAccount;
    engine::ObjRef<engine::GameObject> UIXmas;
    /// The running events' banners.
    engine::ObjRef<engine::GameObject> eventList;
    engine::ObjRef<engine::GameObject> SpecialBanner;
    engine::ObjRef<engine::GameObject> Check_In;

    // Reward fly effect.
    engine::ObjRef<Bezier> bezierNode;
    engine::ObjRef<engine::ClipPlayer> bzGold;
    engine::ObjRef<engine::ClipPlayer> bzDeed;
    /// Effect objects created for the current flight; destroyed when the header hides.
    std::vector<engine::ObjRef<engine::GameObject>> lstBezierPrf;

    // Tutorial.
    engine::ObjRef<engine::GameObject> heroLibraryBtn;
    engine::ObjRef<engine::GameObject> sageBtn;  // the header tour's last stop
    engine::ObjRef<engine::GameObject> btnFriend;
    std::vector<engine::ObjRef<engine::Button>> tutorialLockBts;
    std::string GrayBtn;  // material name of a locked button
    engine::ObjRef<engine::GameObject> BoxDisableBtn;

    // State.
    /// "HomeGame" or "Adventure": the base on show.
    std::string SceneName = "HomeGame";
    /// The open header popup (a POPUP_CANVAS_STATIC number), -1 for none.
    std::int32_t curPopup = -1;
    bool is_anim = true;
    double eventTime = 0.0;
    bool shouldUpdateTimeVip1 = true;  // Protector
    bool shouldUpdateTimeVip2 = true;  // ArchMage

    // Refreshes.
    void showAdventure(bool check);
    /// The adventure hub's lock dialog, when the hub exists.
    void ShowDialogNotiDisFunc();
    void updateMoney();
    void updatePlayerInfo();
    void updateDname(const std::string& dname);
    void updateAvatar(const std::string& avaId, std::int32_t frameId);
    /// Sets the chest's fill level from whole idle seconds.
    void checkAfkTime(std::int32_t time);
    /// The chest trigger for whole idle seconds: "0h", "2h", "4h" or "8h".
    static std::string_view chestTrigger(std::int32_t time);
    /// The pass text of a remaining time: whole days, the clock, or "LB_NotActivated".
    static std::string VipRemaining(TimeSpan remaining);

    // Popups.
    /// Shows the profile panel; the own profile popup is made into it on the first showing
    /// (its showing asks for the profile).
    void openProfile();
    void closeProfile();
    /// Shows the idle-loot popup and fills its box from the idle-loot info.
    void openAkfbox(std::int32_t time, std::int32_t area, std::int32_t station,
                    const std::vector<M_ItemRes>& listReward, std::int32_t time_max);
    /// The idle-loot box's collect button takes touches again.
    void HandleAfk();
    /// Fills the fast-reward popup from the offer answer.
    void SetDataFastReward(const engine::ParamObject& pPacket);
    /// The fast-reward popup's use button takes touches again.
    void ResetButtonUse();
    /// Plays the reward flight of bezierNode.
    void playBezier();
    /// A reward cell's flight object: for a slot 0 to 4 the flight's icon of that slot becomes
    /// a copy of its look; in every case it joins lstBezierPrf, which the header empties when
    /// it hides.
    void setBezierObj(engine::GameObject* prf, std::int32_t posType);
    void ShowCheck_In(bool b);
    void showBannerSpecialEvent();
    void showExchangeCandy(bool show);
    void openLinkAccountEvent();
    void openWelcomeGifts(double time);
    void openReferral();
    /// Opens the list of running events.
    void OnTouchEvents();
    /// Opens the quest panel (not from the campaign).
    void OnShowQuest();
    void OnTouchFriend();
    void OnTouchMail();
    void setCamera(bool set);

    // Buttons.
    void sendrequestAFKInfo();
    void GetAfk();
    void FastRewardBtn();
    void sendRequestProfileInfo();
    void getCelestialInfo();
    void bezierZoom();
    void openGiftCodeReward();
    void OnTouchChatBtn();
    void ChangeIAP();
    void ChangeVipIAP();
    void showHeroLibrary();
    /// The community popup and the account popup, made on first use.
    void showCommunity();
    /// Opens the bag popup (made on first use) as the open header popup.
    void showBag();
    void showLinkAccount();
    void OnCheckInClick();
    /// true: the locked buttons take touches again with their normal material; false: grey
    /// and untouchable, with the blocker box shown.
    void TutorialLockBts(bool isBlock);
    /// Forgets the stored login token and disconnects; the lost-connection handling follows.
    void Logout();
    void PlaySoundMenuClose();
    void PlaySoundMenuSelect();
    void PlaySoundAFKRewardChest();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// One VIP pass countdown and what it last showed, so a frame without a change allocates
    /// nothing.
    struct PassCountdown {
        bool playerGUIPrf::*shouldUpdate;
        std::int32_t* endTime;
        engine::ObjRef<engine::Text> playerGUIPrf::*text;
        engine::ObjRef<engine::Animator> playerGUIPrf::*animator;
        std::int64_t shownSeconds = std::numeric_limits<std::int64_t>::min();
    };

    void stepPass(PassCountdown& pass);
    void showPassText(PassCountdown& pass, TimeSpan remaining);
    void showTutorialHands();
    static engine::Routine refreshMoney(engine::ObjRef<playerGUIPrf> header);
    static void setText(const engine::ObjRef<engine::Text>& text, std::string value);

    PassCountdown protector_;
    PassCountdown archMage_;
    std::string_view shownChestTrigger_;
    engine::RoutineHandle moneyRefresh_;
    /// The flight's slot icons; bezierNode's prf points at them.
    std::array<std::unique_ptr<engine::Template>, kFlightSlots> flightIcons_;
};
