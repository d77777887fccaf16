/*
 * Runs the reveal of summoned heroes on one card or ten. Enabling it takes the banner and mode
 * from the tavern, turns the cards face down and plays the intro; setData then gives the cards
 * their heroes and tap actions. Cards flip one by one on taps or together through Open, and
 * checkOpen counts the flips until the dealt cards are done, then offers a re-summon and frees the
 * back button. reSummon checks funds and bag room, sends the request and starts the intro again.
 * An active special panel overrides the mode in several of these steps.
 */
#include "shop/SummonScene.h"

#include <algorithm>

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "heroes/HeroInfoSendUtil.h"
#include "items/bag/BagHandle.h"
#include "platform/anim/AnimationMethods.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/SoundManagers.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shop/HeroSMcard.h"
#include "shop/SummonPrices.h"
#include "shop/TavernScene.h"
#include "shop/specialSummon.h"

SummonScene* SummonScene::instance = nullptr;

namespace {

using namespace summon_prices;

constexpr std::int32_t kSummonTutorial = static_cast<std::int32_t>(C_Enum::TUTORIAL::SUMMON);

bool summonTutorialOpen() {
    const TutorialManage* tutorial = TutorialManage::instance;
    return tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::SUMMON);
}

void setPressable(const engine::ObjRef<engine::Button>& button, bool pressable) {
    if (engine::Button* target = button.get()) target->setInteractable(pressable);
}

// The follow-up is a plain function pointer, so it can capture nothing that might die during the
// wait; the reveal is looked up again afterwards and passed in.
engine::Routine afterSeconds(engine::ObjRef<SummonScene> reveal, float seconds,
                             void (*then)(SummonScene&)) {
    co_await engine::WaitForSeconds(seconds);
    if (SummonScene* shown = reveal.get()) then(*shown);
}

/// The card's back shown, not pressable until the intro ends.
void faceDown(HeroSMcard& card) {
    card.reset();
    card.setBackView();
    if (engine::Button* button = card.button.get()) button->setInteractable(false);
}

}  // namespace

void SummonScene::Awake() {
    instance = this;
    const engine::ObjRef<SummonScene> self = this;
    // The hook lives outside this object, so it holds a checked reference instead of a bare
    // pointer, and OnDestroy empties it.
    BagHandle::screens.summonUpdateMoney = [self] {
        if (SummonScene* shown = self.get()) shown->updateMoney();
    };
    type = SM1;
    // The names are the keys by which animation events reach these methods, so they must match the
    // names used in the clips.
    engine::registerAnimationMethod(*this, "onEndAnim",
                                    [this](const engine::AnimationEventKey&) { onEndAnim(); });
    engine::registerAnimationMethod(
        *this, "showCardAnimSound",
        [this](const engine::AnimationEventKey&) { showCardAnimSound(); });
}

void SummonScene::OnDestroy() {
    BagHandle::screens.summonUpdateMoney = {};
    openRest_.kill();
    // Another reveal may already have registered itself; clearing unconditionally would drop that
    // one.
    if (instance == this) instance = nullptr;
}

// Doubles as the test for the special mode: the result is null unless the tavern's panel exists
// and is active in the hierarchy.
specialSummon* SummonScene::specialPanel() {
    const TavernScene* tavern = TavernScene::instance;
    specialSummon* panel = tavern ? tavern->specialPanel.get() : nullptr;
    return panel && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}

// ---- Showing and dealing ----------------------------------------------------------------

void SummonScene::OnEnable() {
    if (GameManager::instance) GameManager::instance->hideLoading();
    // The blocker stays up until setData brings the heroes.
    ui_build::setShown(block, true);
    // The tavern camera is off while the reveal is enabled; OnDisable turns it on again.
    if (UiManager* router = UiManager::instance) router->setTavernCamera(false);
    const TavernScene* tavern = TavernScene::instance;
    // The special panel shows the single card whatever the last mode was, and leaves m_Banner and
    // type as they were.
    if (specialPanel()) {
        ui_build::setText(bannerTxt, C_Util::formatMoneyByText(held(kSpecialCard)));
        ui_build::trySprite(bannerIcon, moneyIcon(kSpecialCard));
        ui_build::setShown(SM1Node, true);
        ui_build::setShown(SM10Node, false);
    } else if (tavern && tavern->m_Banner) {
        m_Banner = tavern->m_Banner;
        type = m_Banner->SMtype;
        showCounters();
        const bool single = type == SM1;
        ui_build::setShown(SM1Node, single);
        ui_build::setShown(SM10Node, !single);
        if (single) {
            if (HeroSMcard* card = SM1card.get()) card->reset();
        } else {
            for (const auto& card : SM10Arr)
                if (card) card->reset();
        }
    }
    // Must follow the branch above, because the choice of clip and cards depends on the type set
    // there.
    ReAnim();
    // Holds off input during the tutorial's intro; onEndAnim takes this panel away.
    if (summonTutorialOpen()) ui_build::setShown(TutorialManage::instance->pnlBlock, true);
}

void SummonScene::OnDisable() {
    autoOpen = false;
    if (UiManager* router = UiManager::instance) router->setTavernCamera(true);
}

void SummonScene::showCounters() {
    ui_build::setText(diamondTxt, C_Util::formatMoneyByText(held(kDiamonds)));
    const std::string scroll = m_Banner ? scrollOf(m_Banner->id) : std::string();
    // The diamond counter is already written here; the banner counter is left alone for these
    // banners.
    if (scroll.empty() || scroll == kSpecialCard) return;
    ui_build::setText(bannerTxt, C_Util::formatMoneyByText(held(scroll)));
    ui_build::trySprite(bannerIcon, moneyIcon(scroll));
}

void SummonScene::ReAnim() {
    if (specialPanel() || type == SM1) {
        if (HeroSMcard* card = SM1card.get()) faceDown(*card);
        playIntro("1TimeSM");
        return;
    }
    for (const auto& card : SM10Arr)
        if (HeroSMcard* shown = card.get()) faceDown(*shown);
    playIntro("10TimeSM");
}

void SummonScene::playIntro(const char* clip) {
    introClip = clip;
    engine::ClipPlayer* player = animNode.get();
    if (player && player->play(clip)) return;
    // Without its clip the intro cannot end by itself: the cards are made tappable at once.
    engine::log::error("summon reveal: no intro clip ", clip);
    onEndAnim();
}

void SummonScene::setData(const std::vector<std::string>& ids) {
    ui_build::setShown(block, false);
    // The mode follows the tavern's current type, since the answer belongs to the summon made
    // there.
    if (const TavernScene* tavern = TavernScene::instance) type = tavern->type;
    setPressable(backBtn, false);
    ui_build::setShown(OpenBtn, true);
    ui_build::setShown(reSummonBtn, false);
    // Both restart with each answer: dealt is the number of cards given a hero, and count is the
    // number of finished flips that checkOpen compares with it.
    count = 0;
    dealt = 0;
    if (ids.empty()) {
        engine::log::error("summon reveal: an answer without heroes");
        ui_build::setShown(OpenBtn, false);
        // No card will flip, so checkOpen will not come to release the back button; it has to
        // happen here.
        unlockBack();
        return;
    }
    if (type == SM1) {
        HeroSMcard* card = SM1card.get();
        if (!card) return;
        card->setData(ids.front());
        card->type = type;  // the mode of this answer, also before the card's first flip
        card->reset();
        // The tap action is stored in the card and may run much later, so it checks that the card
        // is still alive.
        const engine::ObjRef<HeroSMcard> target = card;
        card->setTapAction([target] {
            if (HeroSMcard* tapped = target.get()) tapped->Open();
        });
        dealt = 1;
        return;
    }
    // With 12 heroes, 2 are reported as left out and the first ten are dealt.
    if (ids.size() > kTenCards)
        engine::log::error("summon reveal: ", ids.size(), " heroes for ten cards; ",
                           ids.size() - kTenCards, " left out");
    for (std::size_t i = 0; i < kTenCards; ++i) {
        HeroSMcard* card = SM10Arr[i].get();
        if (!card) continue;
        const bool used = i < ids.size();
        // Cards beyond the answer are switched off, and earlier ones switched back on after a
        // shorter answer. With 7 heroes, cards 0 to 6 are active and dealt ends at 7, so the
        // seventh flip completes the reveal.
        card->gameObject()->setActive(used);
        if (!used) continue;
        card->setData(ids[i]);
        card->type = type;
        card->reset();
        const engine::ObjRef<HeroSMcard> target = card;
        card->setTapAction([target] {
            if (HeroSMcard* tapped = target.get()) tapped->Open();
        });
        ++dealt;
    }
}

std::vector<HeroSMcard*> SummonScene::dealtCards() const {
    std::vector<HeroSMcard*> cards;
    if (type == SM1) {
        if (HeroSMcard* card = SM1card.get(); card && dealt > 0) cards.push_back(card);
        return cards;
    }
    // setData fills the slots from the front, so the first dealt slots are the ones in use.
    for (std::size_t i = 0; i < SM10Arr.size() && static_cast<std::int32_t>(i) < dealt; ++i)
        if (HeroSMcard* card = SM10Arr[i].get()) cards.push_back(card);
    return cards;
}

// Reached from the intro's event, or directly from playIntro when the clip cannot play. It undoes
// the lock that faceDown put on the cards.
void SummonScene::onEndAnim() {
    introClip.clear();
    if (type == SM1 || specialPanel()) {
        if (HeroSMcard* card = SM1card.get()) setPressable(card->button, true);
    } else {
        for (const auto& card : SM10Arr)
            if (card) setPressable(card->button, true);
    }
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial) return;
    // The open button is locked while the tutorial hand is being placed and released at the end,
    // whether or not the tutorial is running.
    setPressable(OpenBtn, false);
    if (summonTutorialOpen()) {
        ui_build::setShown(tutorial->pnlBlock, false);
        ui_build::setShown(OpenBtn, true);
        if (engine::Button* open = OpenBtn.get()) {
            // The open button is the one object handed over as touchable, which keeps the player
            // on the tutorial's step.
            engine::GameObject* const touchable[] = {open->gameObject()};
            tutorial->ShowHandTut(open->gameObject(), touchable);
        }
    }
    setPressable(OpenBtn, true);
}

// ---- Flipping ---------------------------------------------------------------------------

void SummonScene::Open() {
    // Remembered for checkOpen, which goes on to the new heroes only after this button was used,
    // not after single taps alone.
    autoOpen = true;
    if (type == SM1) {
        HeroSMcard* card = SM1card.get();
        // A card in mid-flip is not yet open, so both states are tested to avoid starting its flip
        // twice.
        if (card && !card->flipping() && !card->is_open && dealt > 0) card->Open();
    } else {
        for (HeroSMcard* card : dealtCards())
            if (!card->is_open) card->Open();
    }
    setPressable(OpenBtn, false);
    // An older rest timer would otherwise release the button before the new rest is over.
    openRest_.kill();
    openRest_ = engine::scheduler().start(afterSeconds(
        this, kOpenRestSeconds, [](SummonScene& reveal) { setPressable(reveal.OpenBtn, true); }));
    if (summonTutorialOpen()) {
        // The instance needs no null check here, as summonTutorialOpen returns true only when it
        // exists.
        TutorialManage::instance->Hand_Hide();
        TutorialManage::instance->UpdateListTutSuccess(kSummonTutorial);
    }
}

void SummonScene::checkOpen() {
    // The panel is fetched before it is switched off, because specialPanel returns null from then
    // on.
    if (specialSummon* panel = specialPanel()) {
        panel->gameObject()->setActive(false);
        ui_build::setShown(OpenBtn, false);
        ui_build::setShown(reSummonBtn, false);
        ui_build::trySprite(reSummonIcon, moneyIcon(kSpecialCard));
        ui_build::setText(reSummonTxt, "1");
        unlockBack();
        return;
    }
    if (type != SM1) {
        // Only the flip end that completes the dealt cards goes on.
        ++count;
        if (count < dealt) return;
    }
    if (autoOpen && !listNewHero.empty()) checkNewHero();
    ui_build::setShown(OpenBtn, false);
    ui_build::setShown(reSummonBtn, true);
    setReSummonOffer();
    unlockBack();
}

void SummonScene::setReSummonOffer() {
    if (!m_Banner) return;
    // The normal scrolls can be passed for every banner, since reSummonOffer looks at the amount
    // for the normal banner only.
    const auto offer = reSummonOffer(*m_Banner, type == SM1 ? SM1 : SM10, held(kNormalScroll));
    if (!offer) return;
    ui_build::trySprite(reSummonIcon, offer->icon);
    ui_build::setText(reSummonTxt, offer->cost);
}

void SummonScene::unlockBack() {
    setPressable(backBtn, true);
}

void SummonScene::reSummon() {
    // Reset so that single taps in the next round do not open the new heroes by themselves.
    autoOpen = false;
    count = 0;
    GameManager* manager = GameManager::instance;
    if (!m_Banner || !manager) return;
    const std::int32_t summonCount = type == SM1 ? SM1 : SM10;
    const std::string scroll = scrollOf(m_Banner->id);
    const std::int64_t scrolls = scroll.empty() ? 0 : held(scroll);
    // Funds are checked before bag room, and both before the request goes out, so a refusal leaves
    // the current cards and the banner's mode unchanged.
    if (!canReSummon(*m_Banner, summonCount, scrolls, held(kDiamonds))) {
        manager->showNoti("1313", false);
        return;
    }
    if (!bagTakes(summonCount)) {
        manager->showNoti("1301", false);
        return;
    }
    // Stored on the banner because OnEnable reads the mode back from there.
    m_Banner->SMtype = summonCount;
    HeroInfoSendUtil::RequestSummonHero(m_Banner->id, static_cast<std::int16_t>(summonCount));
    // Covers the reveal again until setData delivers the next heroes, while the intro already
    // plays.
    ui_build::setShown(block, true);
    ReAnim();
}

void SummonScene::onBack() {
    if (TavernScene* tavern = TavernScene::instance) tavern->openChestReward();
}

void SummonScene::checkNewHero() {
    GameManager* manager = GameManager::instance;
    if (listNewHero.empty() || !manager) return;
    // showHeroAcademy takes no hero, so the status and the first new hero are placed on the
    // manager before it is called. The list itself is not shortened here.
    manager->status = C_Enum::status::newHero;
    manager->m_Hero = listNewHero.front();
    if (UiManager* router = UiManager::instance) router->showHeroAcademy(true);
}

// ---- Counters, sound, shake -------------------------------------------------------------

void SummonScene::updateMoney() {
    if (!specialPanel() && m_Banner) {
        // The last non-diamond currency of the cost map stays shown.
        for (const auto& [currency, prices] : m_Banner->money)
            if (currency != kDiamonds)
                ui_build::setText(bannerTxt, C_Util::formatMoneyByText(held(currency)));
        ui_build::setText(diamondTxt, C_Util::formatMoneyByText(held(kDiamonds)));
    }
    // The tavern's own counters are refreshed as well, even when the special panel kept the ones
    // above from changing.
    if (TavernScene* tavern = TavernScene::instance) tavern->updateMoney();
}

void SummonScene::showCardAnimSound() {
    if (SoundManagers* sounds = SoundManagers::Instance())
        sounds->PlaySound(QuickFunction::getSound(HeroSMcard::kGreenSound), 1.0f);
}

void SummonScene::playSceneShake() {
    shakeClip = "scene_shake";
    if (engine::ClipPlayer* player = anim.get()) player->play(shakeClip);
}
