#include "shell/playerGUIPrf.h"

#include <cmath>
#include <utility>

#include "connection/AccountManagementAnim.h"
#include "connection/LoadingManager.h"
#include "connection/PlayerInfo.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "connection/UserSendUtil.h"
#include "data/AssetPresence.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "modes/AFKBox.h"
#include "modes/AdventureSendUtil.h"
#include "modes/common/AdventureUI.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/net/GameClient.h"
#include "platform/render/ScreenshotRequests.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "shell/Bezier.h"
#include "shell/C_Enum.h"
#include "shell/C_Node.h"
#include "shell/FlightIcon.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/SoundManagers.h"
#include "shell/TermText.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shop/FastRewardConfirm.h"
#include "shop/IAPSendUtil.h"

playerGUIPrf* playerGUIPrf::instance = nullptr;

namespace {

void setShown(const engine::ObjRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) target->setActive(shown);
}

template <class T>
void setShown(const engine::ObjRef<T>& component, bool shown) {
    if (T* target = component.get()) target->gameObject()->setActive(shown);
}

/// The n-th skeleton found depth-first in the object and its children (own first), or none.
engine::SkeletonAnimation* nthSkeleton(engine::GameObject& root, int& n) {
    for (const auto& component : root.components()) {
        if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(component.get())) {
            if (skeleton->isDestroyFlagged()) continue;
            if (n-- == 0) return skeleton;
        }
    }
    for (engine::Transform* child : root.transform()->children()) {
        if (engine::SkeletonAnimation* found = nthSkeleton(*child->gameObject(), n)) return found;
    }
    return nullptr;
}

void playSound(std::string_view path) {
    SoundManagers::Instance()->PlaySound(QuickFunction::getSound(path), 1.0f);
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------

void playerGUIPrf::Awake() {
    SceneName = std::string(C_Enum::nameOf(C_Enum::ScenceName::HomeGame));
    if (!instance) instance = this;
    protector_ = {&playerGUIPrf::shouldUpdateTimeVip1, &CacheManager::TimeVip_Protector,
                  &playerGUIPrf::Vip_Protector, &playerGUIPrf::Animator_VipProtector};
    archMage_ = {&playerGUIPrf::shouldUpdateTimeVip2, &CacheManager::TimeVip_ArchMage,
                 &playerGUIPrf::Vip_ArchMage, &playerGUIPrf::Animator_VipArchMage};
}

void playerGUIPrf::OnEnable() {
    if (GameManager::instance) {
        GameManager& manager = *GameManager::instance;
        if (manager.status != C_Enum::status::newHero) manager.status = C_Enum::status::user;
        manager.isHeroAcademyScene = false;
        manager.listBlessingHr.clear();  // filled by the hero roster
    }
    updatePlayerInfo();
    moneyRefresh_.kill();
    moneyRefresh_ = engine::scheduler().start(
        refreshMoney(this), engine::Segment::SlowUpdate,
        [self = engine::ObjRef<playerGUIPrf>(this)] { return self.alive(); });
    showTutorialHands();
    curPopup = -1;
}

void playerGUIPrf::Start() {
    // The ads manager's preload on opening only exists on phones; this client runs on neither.
    showBannerSpecialEvent();
    if (CacheManager::checkin_Event) setShown(Check_In, true);
}

void playerGUIPrf::OnDestroy() {
    // Cleared so that a header of the next home scene can take over and nothing keeps a
    // pointer to a freed one.
    if (instance == this) instance = nullptr;
}

void playerGUIPrf::OnDisable() {
    for (const auto& effect : lstBezierPrf) {
        if (engine::GameObject* object = effect.get()) engine::Destroy(object);
    }
    lstBezierPrf.clear();
}

engine::Routine playerGUIPrf::refreshMoney(engine::ObjRef<playerGUIPrf> header) {
    co_await CacheManager::Moneys._LoadData();
    if (playerGUIPrf* alive = header.get()) alive->updateMoney();
}

void playerGUIPrf::showTutorialHands() {
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial) return;
    if (tutorial->curTUT == static_cast<std::int32_t>(C_Enum::TUTORIAL::SUMMON) &&
        tutorial->currentIndex == 5 && changeSceneBtn.get())
        tutorial->ShowHandTut(changeSceneBtn->gameObject(), std::span<engine::GameObject* const>());
    const GameManager* manager = GameManager::instance;
    if (!tutorial->CheckEndTut(C_Enum::TUTORIAL::HERO) && manager && manager->current_area == 0 &&
        manager->current_station == 4 && heroLibraryBtn.get())
        tutorial->ShowHandTut(heroLibraryBtn.get(), std::span<engine::GameObject* const>());
}

// ---- Per frame ---------------------------------------------------------------------------

void playerGUIPrf::Update() {
    if (GameManager::instance && chest.get() && chest->activeSelf()) {
        float& afkTime = GameManager::instance->m_User.afkTime;
        if (afkTime > -1.0f) {
            afkTime += engine::Time::deltaTime();
            checkAfkTime(static_cast<std::int32_t>(afkTime));
        }
    }
    stepPass(protector_);
    stepPass(archMage_);
}

void playerGUIPrf::stepPass(PassCountdown& pass) {
    if (!(this->*pass.shouldUpdate) || *pass.endTime == -1) return;
    const TimeSpan remaining = C_Util::ConvertTimeRemanning(*pass.endTime);
    if (remaining.ticks <= 0) {
        if (engine::Animator* animator = (this->*pass.animator).get()) {
            animator->SetBool("IsActivated", true);
            int index = 1;
            if (auto* skeleton = nthSkeleton(*animator->gameObject(), index))
                skeleton->setEnabled(false);
        }
        *pass.endTime = -1;
        showPassText(pass, TimeSpan{});
        return;
    }
    showPassText(pass, remaining);
}

void playerGUIPrf::showPassText(PassCountdown& pass, TimeSpan remaining) {
    // The text changes once a second: rebuild it (and touch the animator) only then.
    const std::int64_t wholeSeconds = remaining.ticks / TimeSpan::kTicksPerSecond;
    if (wholeSeconds == pass.shownSeconds) return;
    pass.shownSeconds = wholeSeconds;
    if (remaining.ticks <= 0) {
        TermText::show(this->*pass.text, "LB_NotActivated");  // follows language changes
        return;
    }
    TermText::clear(this->*pass.text);
    setText(this->*pass.text, VipRemaining(remaining));
    if (engine::Animator* animator = (this->*pass.animator).get()) {
        animator->SetBool("IsActivated", false);
        int index = 1;
        if (auto* skeleton = nthSkeleton(*animator->gameObject(), index))
            skeleton->setEnabled(true);
    }
}

std::string playerGUIPrf::VipRemaining(TimeSpan remaining) {
    if (remaining.ticks > TimeSpan::kTicksPerDay)
        return Extensions::ReplaceRegexPattern(GameManager::Translate("days"),
                                               {std::to_string(remaining.days())}) +
               "\n" + GameManager::Translate("Remaining");
    if (remaining.ticks <= 0) return GameManager::Translate("LB_NotActivated");
    return C_Util::ConvertTimeSpanToClock(remaining) + "\n " + GameManager::Translate("Remaining");
}

// ---- Refreshes ---------------------------------------------------------------------------

void playerGUIPrf::setText(const engine::ObjRef<engine::Text>& text, std::string value) {
    engine::Text* target = text.get();
    if (target && target->text() != value) target->setText(std::move(value));
}

void playerGUIPrf::updatePlayerInfo() {
    if (!GameManager::instance) return;
    const M_User& user = GameManager::instance->m_User;
    setText(playerName, user.dName);
    setText(playerLv, std::to_string(user.level));
    setText(playerVip, std::to_string(user.vip));
    if (engine::Image* image = avatar.get()) {
        const auto path = QuickFunction::pathWithId("Sprites/Avatar/Av_profile", "st" + user.avaId);
        std::optional<std::string> sprite =
            path ? QuickFunction::getAssetImages(*path) : std::nullopt;
        image->setSprite(sprite ? std::move(*sprite) : std::string(kDefaultAvatar));
    }
    if (engine::Image* image = frame.get()) {
        const auto sprite = QuickFunction::getAssetImages("Sprites/AvatarFrame/ava_frame_" +
                                                          std::to_string(user.frameId));
        image->setSprite(sprite.value_or(std::string()));
    }
    checkAfkTime(static_cast<std::int32_t>(user.afkTime));
}

void playerGUIPrf::updateMoney() {
    const auto show = [](const engine::ObjRef<engine::Text>& text, std::string_view id) {
        setText(text, C_Util::formatMoneyByText(CacheManager::Moneys.heldAmount(id)));
    };
    show(GoldTxt, kGoldId);
    show(ĐiamondTxt, kDiamondId);
    show(DeedStoneTxt, kDeedStoneId);
    if (GameManager::instance)
        setText(playerLv, std::to_string(GameManager::instance->m_User.level));
}

void playerGUIPrf::updateDname(const std::string& dname) {
    setText(playerName, dname);
}

void playerGUIPrf::updateAvatar(const std::string& avaId, std::int32_t frameId) {
    if (GameManager::instance) {
        GameManager::instance->m_User.avaId = avaId;
        GameManager::instance->m_User.frameId = frameId;
    }
    updatePlayerInfo();
    if (engine::Image* image = frame.get()) image->setNativeSize();
}

std::string_view playerGUIPrf::chestTrigger(std::int32_t time) {
    if (time > 28799) return "8h";
    if (time > 14399) return "4h";
    if (time > 7199) return "2h";
    return "0h";
}

void playerGUIPrf::checkAfkTime(std::int32_t time) {
    // The per-frame idle count calls this every frame: the trigger is set when it changes.
    const std::string_view trigger = chestTrigger(time);
    if (trigger == shownChestTrigger_) return;
    if (engine::Animator* animator = afkBox.get()) {
        // A level set while the chest was hidden is still pending: the new one replaces it.
        if (!shownChestTrigger_.empty()) animator->ResetTrigger(shownChestTrigger_);
        animator->SetTrigger(trigger);
    }
    shownChestTrigger_ = trigger;
}

// ---- Base switch -------------------------------------------------------------------------

void playerGUIPrf::ShowDialogNotiDisFunc() {
    if (AdventureUI* hub = AdventureUI::instance) hub->ShowDialogConfirm();
}

void playerGUIPrf::showAdventure(bool check) {
    engine::Button* button = changeSceneBtn.get();
    if (button) button->onClick().removeAll();
    const C_Enum::ScenceName base =
        check ? C_Enum::ScenceName::Adventure : C_Enum::ScenceName::HomeGame;
    if (UiManager::instance) UiManager::instance->InAdventureScene = check;
    SceneName = std::string(C_Enum::nameOf(base));
    CacheManager::enterScene(base);
    if (button) {
        // A face without art keeps the plain colour: a placeholder's name would draw under
        // the caption.
        if (auto* image = button->gameObject()->getComponent<engine::Image>()) {
            const std::string& art = check ? Home : Adventures;
            const engine::ObjRef<engine::Image> face(image);
            if (!asset_presence::hasImage(art) || !ui_build::trySprite(face, art))
                image->setSprite("");
        }
        button->onClick().add([self = engine::ObjRef<playerGUIPrf>(this), check] {
            if (playerGUIPrf* header = self.get()) header->showAdventure(!check);
        });
    }
    TermText::show(changeSceneTxt, check ? "Home" : "Adventure");
    setShown(chest, check);
    setShown(fastRewardIcon, check);
    if (UiManager::instance) UiManager::instance->showAdventure(check);
    if (MusicManager* music = MusicManager::Instance()) {
        music->Stop();
        if (check)
            music->PlayMusicAdventure();
        else
            music->LoadMusicHome();
    }
    if (check && TutorialManage::instance && TutorialManage::instance->isLogInSecond)
        TutorialManage::instance->Hand_Hide();
    setShown(notiHome, check);
    setShown(notiAdv, !check);
}

// ---- Popups ------------------------------------------------------------------------------

void playerGUIPrf::openProfile() {
    engine::GameObject* panel = profile.get();
    if (!panel) return;
    panel->setActive(true);
    if (!panel->getComponentInChildren<PlayerInfo>(true))
        engine::Instantiate(kProfileTemplate, panel->transform());  // a failure is logged
    engine::render::requestScreenshot("Profile");
}

void playerGUIPrf::closeProfile() {
    setShown(profile, false);
}

void playerGUIPrf::openAkfbox(std::int32_t time, std::int32_t area, std::int32_t station,
                              const std::vector<M_ItemRes>& listReward, std::int32_t time_max) {
    setShown(AFKPopUp, true);
    AFKBox* box = AFKPopUp.get() ? AFKPopUp->getComponentInChildren<AFKBox>(true) : nullptr;
    if (box) box->setData(time, area, station, listReward, time_max);
}

void playerGUIPrf::SetDataFastReward(const engine::ParamObject& pPacket) {
    auto* popup = fastRewardPopUp.get()
                      ? fastRewardPopUp->getComponentInChildren<FastRewardConfirm>(true)
                      : nullptr;
    if (popup) popup->setData(pPacket);
}

void playerGUIPrf::ResetButtonUse() {
    auto* popup = fastRewardPopUp.get()
                      ? fastRewardPopUp->getComponentInChildren<FastRewardConfirm>(true)
                      : nullptr;
    if (popup) popup->handleFastReward();
}

void playerGUIPrf::HandleAfk() {
    AFKBox* box = AFKPopUp.get() ? AFKPopUp->getComponentInChildren<AFKBox>(true) : nullptr;
    if (box) box->handleAfk();
}

void playerGUIPrf::playBezier() {
    Bezier* effect = bezierNode.get();
    if (!effect) return;
    effect->bezierAnim();
    engine::render::requestScreenshot(kFlightScreen);
}

void playerGUIPrf::setBezierObj(engine::GameObject* prf, std::int32_t posType) {
    ENGINE_ASSERT(prf, "setBezierObj without an object");
    if (!prf) return;
    Bezier* flight = bezierNode.get();
    if (flight && posType >= 0 && posType < kFlightSlots) {
        const auto slot = static_cast<std::size_t>(posType);
        flightIcons_[slot] = FlightIcon::templateOf(*prf);
        if (flight->prf.size() <= slot) flight->prf.resize(slot + 1, nullptr);
        flight->prf[slot] = flightIcons_[slot].get();
    }
    lstBezierPrf.emplace_back(prf);
}

void playerGUIPrf::ShowCheck_In(bool b) {
    setShown(Check_In, b);
}

void playerGUIPrf::showBannerSpecialEvent() {
    setShown(SpecialBanner, CacheManager::specialEvent);
    IAPSendUtil::SendGetInfoEvent();
}

void playerGUIPrf::showExchangeCandy(bool show) {
    setShown(UIXmas, show);
}

void playerGUIPrf::openLinkAccountEvent() {
    if (UiManager::instance)
        UiManager::instance->CanvasStaticsFullScenePopup(linkAcountEvent.get(), true);
}

void playerGUIPrf::openWelcomeGifts(double time) {
    eventTime = time;
    setShown(welcomeGift, true);
}

void playerGUIPrf::openReferral() {
    setShown(referral, true);
}

void playerGUIPrf::OnTouchEvents() {
    setShown(eventList, true);
}

void playerGUIPrf::OnShowQuest() {
    if (GameManager::instance) GameManager::instance->ShowQuestUI(false);
}

void playerGUIPrf::OnTouchFriend() {
    setShown(DialogFriend, true);
}

void playerGUIPrf::OnTouchMail() {
    setShown(DialogMail, true);
}

void playerGUIPrf::setCamera(bool set) {
    if (auto* canvas = gameObject()->getComponent<engine::Canvas>())
        canvas->setWorldCamera(set ? engine::Camera::main() : nullptr);
}

// ---- Buttons -----------------------------------------------------------------------------

void playerGUIPrf::sendrequestAFKInfo() {
    AdventureSendUtil::RequestAfkTimeInfo();
}

void playerGUIPrf::GetAfk() {
    AdventureSendUtil::RequestGetAfkTime();
}

void playerGUIPrf::FastRewardBtn() {
    setShown(fastRewardPopUp, true);
}

void playerGUIPrf::sendRequestProfileInfo() {
    UserSendUtil::RequestProfileInfo();
}

void playerGUIPrf::getCelestialInfo() {
    if (GameManager::instance) GameManager::instance->defaultCelestialBeast = true;
}

void playerGUIPrf::bezierZoom() {
    for (const auto& clips : {bzGold, bzDeed}) {
        engine::ClipPlayer* player = clips.get();
        if (!player) continue;
        if (player->isPlaying()) player->stop();
        player->play("BezierZoom");
    }
}

void playerGUIPrf::openGiftCodeReward() {
    setShown(giftCodeReward, true);
}

void playerGUIPrf::OnTouchChatBtn() {
    if (UiManager::instance) UiManager::instance->showChatScene(true);
}

void playerGUIPrf::ChangeIAP() {
    if (UiManager::instance) UiManager::instance->showIAP(true);
}

void playerGUIPrf::ChangeVipIAP() {
    if (UiManager::instance) UiManager::instance->showVipInIAP(true);
}

void playerGUIPrf::showHeroLibrary() {
    if (UiManager::instance) UiManager::instance->showHeroLibrary(true);
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial || tutorial->curTUT != static_cast<std::int32_t>(C_Enum::TUTORIAL::HERO)) return;
    tutorial->Hand_Hide();
    if (tutorial->currentIndex == 6) {
        tutorial->showDialoguePixie(true, true);
        tutorial->setPixieDiaLogue();
    }
}

void playerGUIPrf::showCommunity() {
    if (!Community) {
        Community = engine::Instantiate(kCommunityTemplate, transform());  // a failure is logged
        if (!Community) return;
        Community->setActive(false);
    }
    if (UiManager::instance)
        UiManager::instance->CanvasStaticsFullScenePopup(Community.get(), true);
}

void playerGUIPrf::showBag() {
    if (!bag) {
        bag = engine::Instantiate(kBagTemplate, transform());  // a failure is logged
        if (!bag) return;
    }
    bag->setActive(true);
    curPopup = static_cast<std::int32_t>(C_Enum::POPUP_CANVAS_STATIC::BAG);
    engine::render::requestScreenshot("Inventory");
}

void playerGUIPrf::showLinkAccount() {
    // The popup opens on its first panel through the full-scene popup rule.
    if (AccountManagementAnim* popup = AccountManagementAnim::open(transform()))
        linkAccount = popup->gameObject();
}

void playerGUIPrf::OnCheckInClick() {
    constexpr std::string_view kWelcome = "welcome";
    if (UiManager::instance) {
        const auto board = UiManager::instance->dicsIAP_UI.find(kWelcome);
        if (board != UiManager::instance->dicsIAP_UI.end() && board->second.alive()) {
            board->second->setActive(true);
            IAPSendUtil::SendGetInfo(std::string(kWelcome));
            return;
        }
    }
    IAPSendUtil::SendGetInfo(std::string(kWelcome));
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
}

void playerGUIPrf::TutorialLockBts(bool isBlock) {
    for (const auto& locked : tutorialLockBts) {
        engine::Button* button = locked.get();
        if (!button) continue;
        button->setInteractable(isBlock);
        if (auto* image = button->gameObject()->getComponent<engine::Image>())
            image->setMaterialName(isBlock ? std::string() : GrayBtn);
    }
    setShown(BoxDisableBtn, !isBlock);
}

void playerGUIPrf::Logout() {
    engine::PlayerPrefs::DeleteKey("loginToken");
    if (engine::GameClient* client = SmartFoxConnection::getConn(ServersManager::zoneActive))
        client->disconnect();
}

void playerGUIPrf::PlaySoundMenuClose() {
    playSound("Sounds/Misc_UI/UI_sound/Menu_Close_01");
}

void playerGUIPrf::PlaySoundMenuSelect() {
    playSound("Sounds/Misc_UI/UI_sound/Menu_Select_00");
}

void playerGUIPrf::PlaySoundAFKRewardChest() {
    playSound("Sounds/Misc_UI/UI_sound/AFK_Rewards_Chest_01");
}
