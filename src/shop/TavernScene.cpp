/*
 * Turns summoning replies into what the tavern shows. The info answer stores kingdoms, elements,
 * chest and period and rebuilds the banner cards; the summon answer hands its ids to the reveal;
 * the chest push adds the filled chest's rewards to a pending list that is shown and emptied
 * later. The current chest id is shared state: bar, icon and contents panel are looked up by it,
 * so it must be set before they are refreshed. Banner cards are not stored but found again among
 * the carousel's children whenever they need an update.
 */
#include "shop/TavernScene.h"

#include <algorithm>
#include <string>

#include "connection/ErrorCode.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "heroes/HeroInfoSendUtil.h"
#include "heroes/ListHeroSendUtil.h"
#include "items/bag/BagHandle.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/HomeGame.h"
#include "shell/MusicManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shell/rewardPrf.h"
#include "shop/BannerInfo.h"
#include "shop/BannerPrf.h"
#include "shop/ChangeElementPopup.h"
#include "shop/ChangeKingdomPopup.h"
#include "shop/ElementBox.h"
#include "shop/KingdomBox.h"
#include "shop/M_Chest.h"
#include "shop/SummonPrices.h"
#include "shop/SummonScene.h"
#include "shop/specialSummon.h"

TavernScene* TavernScene::instance = nullptr;

namespace {

using namespace summon_prices;

// The tutorial's number as an integer, for UpdateListTutSuccess; CheckEndTut takes the enum value
// itself.
constexpr std::int32_t kSummonTutorial = static_cast<std::int32_t>(C_Enum::TUTORIAL::SUMMON);

// False when there is no tutorial manager, so after a true result the caller may use
// TutorialManage::instance without testing it again.
bool summonTutorialOpen() {
    const TutorialManage* tutorial = TutorialManage::instance;
    return tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::SUMMON);
}

// Tests the whole parent chain: an object that is active itself but sits under an inactive parent
// does not count as showing, and null gives false.
bool showing(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void TavernScene::Awake() {
    instance = this;
    // The hooks below are kept in BagHandle, outside this object, so they hold a reference that
    // yields null once the tavern is gone, not a plain `this`.
    const engine::ObjRef<TavernScene> self = this;
    // The money push reaches the tavern while it is open and active.
    BagHandle::screens.tavernUpdateMoney = [self] {
        TavernScene* shown = self.get();
        if (shown && shown->gameObject()->activeInHierarchy()) shown->updateMoney();
    };
    // Unlike the money hook this one has no active test: the card count is refreshed even while
    // the tavern is hidden.
    BagHandle::screens.tavernSpecialSummon = [self] {
        if (TavernScene* shown = self.get()) shown->handleSpecialSummon();
    };
    HeroInfoSendUtil::RequestSummonHeroInfo();
    // The hero list is requested only when the cache holds no heroes yet.
    if (CacheManager::Heros.Ids().empty()) ListHeroSendUtil::sendStartLH();
    m_ditcItemRetire.clear();
    created_ = true;
}

void TavernScene::OnEnable() {
    if (UiManager* router = UiManager::instance) router->setTavernCamera(true);
    // With a tutorial manager present the tavern starts no music of its own, but OnDisable stops
    // the music in either case.
    if (!TutorialManage::instance)
        if (MusicManager* music = MusicManager::Instance()) music->PlayMusicTavern();
    checkSpecialCard();
}

void TavernScene::OnDisable() {
    if (UiManager* router = UiManager::instance) router->setTavernCamera(false);
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
    m_ditcItemRetire.clear();
    // Timer, text and strip are reset together, so that no half-spent notice is left if the tavern
    // is enabled again.
    notiSecondsLeft = 0.0f;
    notiText.clear();
    ui_build::setShown(noti, false);
    if (GameManager::instance) GameManager::instance->status = C_Enum::status::user;
}

void TavernScene::OnDestroy() {
    BagHandle::screens.tavernUpdateMoney = {};
    BagHandle::screens.tavernSpecialSummon = {};
    // Clears the pointer only if it still names this tavern; the Awake of another one may already
    // have replaced it.
    if (instance == this) instance = nullptr;
}

void TavernScene::Update() {
    // Zero or less means that no notice is running. The frame that takes the time to zero or below
    // hides the strip, and later frames return here.
    if (notiSecondsLeft <= 0.0f) return;
    notiSecondsLeft -= engine::Time::deltaTime();
    if (notiSecondsLeft > 0.0f) return;
    notiText.clear();
    ui_build::setShown(noti, false);
}

// ---- Replies ----------------------------------------------------------------------------

void TavernScene::setData(std::int32_t point, const std::string& chest,
                          const std::string& currentKingdom, const std::string& nextKingdom,
                          const std::string& currentElement, const std::string& nextElement,
                          std::int32_t seconds) {
    Ckingdom = currentKingdom;
    Nkingdom = nextKingdom;
    Celement = currentElement;
    Nelement = nextElement;
    // Set before the progress and icon calls below, which look the chest up by this id.
    currentChestRewardID = chest;
    showChestProgress(point);
    ui_build::setText(diamondTxt, C_Util::formatMoneyByText(held(kDiamonds)));
    showChestIcon();
    // The cards receive this screen while they are filled, so the kingdoms and elements are stored
    // first.
    fillCarousel();
    checkSpecialCard();
    // `time` and `timeSetAt` belong together: secondsLeft subtracts the time passed since the
    // second from the first, so setting one alone gives a wrong countdown.
    time = seconds;
    timeSetAt = engine::Time::time();
    if (!summonTutorialOpen()) return;
    TutorialManage* tutorial = TutorialManage::instance;
    // The hand would point at a ten-summon, so nine scrolls report the tutorial step as done and
    // show no hand, while ten go on to the hint.
    if (held(kNormalScroll) < 10) {
        tutorial->UpdateListTutSuccess(kSummonTutorial);
        return;
    }
    // fillCarousel has just replaced the cards, and the old ones are still children in this frame.
    // cards() leaves them out; otherwise the front card could be one about to be destroyed.
    const std::vector<BannerPrf*> shown = cards();
    if (!shown.empty() && shown.front()->SM10Btn.get()) {
        engine::GameObject* target = shown.front()->SM10Btn->gameObject();
        engine::GameObject* const touchable[] = {target};
        tutorial->ShowHandTut(target, touchable);
    }
}

void TavernScene::Summon(const std::vector<std::string>& ids, std::int32_t point) {
    // Counts the ids that came back, not the number asked for. Without a reveal the ids go
    // nowhere, but the chest bar still takes the points.
    type = static_cast<std::int32_t>(ids.size());
    if (SummonScene* reveal = SummonScene::instance) reveal->setData(ids);
    showChestProgress(point);
}

void TavernScene::getBonus(const std::string& chest, std::int32_t point) {
    // Must run before the id changes below, because the rewards belong to the chest just filled.
    // They are appended, so two chests filled before the list is shown give both sets.
    if (const M_Chest* filled = currentChest())
        listReward.insert(listReward.end(), filled->reward.begin(), filled->reward.end());
    currentChestRewardID = chest;
    showChestProgress(point);
    showChestIcon();
}

void TavernScene::setNoti(const std::string& code) {
    // A known code without a term shows the fixed fallback text; an unknown code is shown as it
    // came.
    if (ErrorCode::isKnown(code))
        notiText = GameManager::FindTerm("ERR_" + code).value_or("unassigned Error Code");
    else
        notiText = code;
    ui_build::setText(notiTxt, notiText);
    ui_build::setShown(noti, true);
    // Each notice gets its full two seconds.
    notiSecondsLeft = kNotiSeconds;
}

void TavernScene::handleChangeKingdomNelemant() {
    // The answer carries no word of what was changed, so the popup on show decides. The kingdom
    // popup is tested first and would win if both were showing.
    if (engine::GameObject* popup = changeKingdom ? changeKingdom->gameObject() : nullptr;
        showing(popup)) {
        if (KingdomBox* box = changeKingdomBox.get()) box->handleChangeKingdom();
        return;
    }
    if (engine::GameObject* popup = changeElement ? changeElement->gameObject() : nullptr;
        showing(popup)) {
        if (ElementBox* box = changeElementBox.get()) box->handleChangeElement();
        return;
    }
    engine::log::warn("tavern: a change answer with neither popup open is dropped");
}

void TavernScene::updateMoney() {
    ui_build::setText(diamondTxt, C_Util::formatMoneyByText(held(kDiamonds)));
    for (BannerPrf* card : cards()) card->updateMoney();
}

// ---- Chest and special card -------------------------------------------------------------

const M_Chest* TavernScene::currentChest() const {
    const auto* chest = GameManager::instance
                            ? GameManager::instance->listChest.find(currentChestRewardID)
                            : nullptr;
    // The first test covers a missing manager or id, the second an entry that holds no chest. The
    // result points into the manager's table, so callers must not delete it and must expect null.
    if (!chest || !*chest) {
        engine::log::error("tavern: no chest ", currentChestRewardID, " in the chest table");
        return nullptr;
    }
    return chest->get();
}

void TavernScene::showChestProgress(std::int32_t point) {
    chestPoint = point;
    const M_Chest* chest = currentChest();
    const std::int32_t cost = chest ? chest->cost : 0;
    // A missing chest or one of no cost shows an empty bar.
    const float fill =
        cost > 0 ? std::clamp(static_cast<float>(point) / static_cast<float>(cost), 0.0f, 1.0f)
                 : 0.0f;
    // For example 150 points of 200 fill 0.75 of the bar. With 250 of 200 the fill stops at 1,
    // while the text still reads 250/200.
    if (engine::Image* bar = progressBar.get()) bar->setFillAmount(fill);
    ui_build::setText(progressTxt, std::to_string(point) + "/" + std::to_string(cost));
}

void TavernScene::showChestIcon() {
    // The native size is taken only after a sprite was found and set, so a failed lookup never
    // touches the image here.
    if (ui_build::trySpriteWithId(chestIcon, kChestFolder, currentChestRewardID))
        chestIcon->setNativeSize();
}

void TavernScene::openChestReward() {
    GameManager* manager = GameManager::instance;
    if (!listReward.empty() && manager) manager->showRewardPrf(listReward, nullptr, {}, true);
    if (const M_Chest* chest = GameManager::instance ? currentChest() : nullptr) {
        const bool holdsCard =
            std::any_of(chest->reward.begin(), chest->reward.end(),
                        [](const M_ItemRes& reward) { return reward.id == kSpecialCard; });
        if (holdsCard) checkSpecialCard();
    }
    // Emptied so that the next call does not show the same rewards again.
    listReward.clear();
}

void TavernScene::checkSpecialCard() {
    specialCardamount = static_cast<std::int32_t>(held(kSpecialCard));
    ui_build::setShown(cardOnDesk, specialCardamount > 0);
    // A count of 99 is shown as it is, and 100 or more become "99+" to fit the small label; at
    // zero the desk card itself is hidden.
    ui_build::setText(specialCardTxt,
                      specialCardamount >= 100 ? "99+" : std::to_string(specialCardamount));
}

void TavernScene::handleSpecialSummon() {
    checkSpecialCard();
}

void TavernScene::onSpecialCardClick() {
    // Counts again before deciding, since cards may have been spent since the last check. At zero
    // this hides the desk card and the panel stays closed.
    checkSpecialCard();
    if (specialCardamount <= 0) return;
    if (specialSummon* panel = specialPanel.get()) panel->gameObject()->setActive(true);
}

void TavernScene::viewChestBonus() {
    engine::GameObject* panel = chestBonusPanel.get();
    if (!panel) return;
    // The same press opens and closes the panel; closing leaves the list as it is, because the
    // next opening rebuilds it.
    if (panel->activeSelf()) {
        panel->setActive(false);
        return;
    }
    panel->setActive(true);
    engine::GameObject* list = chestBonusList.get();
    if (!list) return;
    // The current chest may have changed since the last opening, so the old icons go first. If no
    // chest is found, the panel stays open and empty.
    QuickFunction::removeAllChildren(list);
    const M_Chest* chest = currentChest();
    if (!chest) return;
    for (const M_ItemRes& reward : chest->reward) {
        engine::GameObject* icon = engine::Instantiate("Prefabs/rewardPrf", list->transform());
        if (auto* shown = icon ? icon->getComponent<rewardPrf>() : nullptr) shown->UpdateUI(reward);
    }
}

// ---- Screen actions ---------------------------------------------------------------------

void TavernScene::openSummonScene() {
    ui_build::setShown(summonBG, true);
    // The SummonScene component sits on this canvas, so this line enables the reveal; the
    // background is a separate sibling and has to be shown on its own.
    ui_build::setShown(SummonCV, true);
}

void TavernScene::ShareFB() {
    if (GameManager::instance) GameManager::instance->showNoti("5000", false);
}

void TavernScene::onBack() {
    // Closing may destroy this tavern, so what follows uses HomeGame's own pointer and no member.
    if (UiManager* router = UiManager::instance) router->showTarven(false);
    if (HomeGame* home = HomeGame::instance) home->TutTorialZirari();
}

void TavernScene::BannerInfoPopUp(const M_Banner& banner) {
    BannerInfo* popup = bannerInfo.get();
    if (!popup) return;
    popup->gameObject()->setActive(true);
    popup->setData(banner);
}

void TavernScene::ChangeKingdomPopup() {
    // The leading :: is needed: inside this class the plain name means the method, not the popup
    // class.
    if (::ChangeKingdomPopup* popup = changeKingdom.get()) {
        popup->gameObject()->setActive(true);
        popup->fill(*this);
    }
}

void TavernScene::ChangeElementPopup() {
    if (::ChangeElementPopup* popup = changeElement.get()) {
        popup->gameObject()->setActive(true);
        popup->fill(*this);
    }
}

void TavernScene::ChangeKingdom(KingdomBox& box) {
    // The box chosen before is grayed out, but not when the same box is chosen twice. The new
    // choice is stored before the rebind, which passes this screen to the cards.
    if (KingdomBox* previous = kingdomBox.get(); previous && previous != &box) previous->grayout();
    kingdomBox = &box;
    rebindCards();
}

void TavernScene::ChangeElement(ElementBox& box) {
    if (ElementBox* previous = elementBox.get(); previous && previous != &box) previous->grayout();
    elementBox = &box;
    rebindCards();
}

void TavernScene::ShowRewardRetire() {
    if (m_ditcItemRetire.empty() || !GameManager::instance) return;
    std::vector<M_ItemRes> rewards;
    rewards.reserve(m_ditcItemRetire.size());
    for (const auto& [id, reward] : m_ditcItemRetire) rewards.push_back(reward);
    // The callback may run after the tavern has closed, hence the reference instead of `this`.
    const engine::ObjRef<TavernScene> self = this;
    GameManager::instance->showRewardPrf(
        rewards, nullptr,
        [self] {
            if (TavernScene* tavern = self.get()) tavern->m_ditcItemRetire.clear();
        },
        false);
}

// ---- Carousel ---------------------------------------------------------------------------

std::vector<BannerPrf*> TavernScene::cards() const {
    std::vector<BannerPrf*> found;
    if (const engine::GameObject* holder = carousel.get())
        for (engine::Transform* child : holder->transform()->children()) {
            // Cards replaced this frame stay listed until the frame ends.
            if (child->gameObject()->isDestroyFlagged()) continue;
            if (auto* card = child->gameObject()->getComponent<BannerPrf>()) found.push_back(card);
        }
    return found;
}

void TavernScene::fillCarousel() {
    engine::GameObject* holder = carousel.get();
    // Tested before anything is removed, so a missing manager leaves the present cards in place.
    if (!holder || !GameManager::instance) return;
    QuickFunction::removeAllChildren(holder);
    for (const auto& banner : GameManager::instance->listBanner) {
        engine::GameObject* made = engine::Instantiate(BannerPrf::kTemplate, holder->transform());
        auto* card = made ? made->getComponent<BannerPrf>() : nullptr;
        if (card) card->setData(banner, *this);
    }
}

void TavernScene::rebindCards() {
    // Keeps the card objects and fills each one again with its own banner, so it is enough after a
    // kingdom or element choice; a new banner list needs fillCarousel.
    for (BannerPrf* card : cards()) card->setData(card->m_Banner, *this);
}

double TavernScene::secondsLeft() const {
    // With 3600 seconds set at game time 100, a call at 160 gives 3540. The result is not clamped
    // and turns negative once the period is over.
    return static_cast<double>(time) - (engine::Time::time() - timeSetAt);
}
