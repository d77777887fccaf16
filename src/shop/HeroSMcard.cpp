/*
 * Shows one hero card and plays its flip as a timed list of small steps. setData fills the face
 * and the star, then Open picks a step table by mode and rarity and starts runSteps. The flip step
 * goes through playClip, which starts a second routine; when that one's time is up, checkOpen
 * reports to the summon reveal. The two routines run independently, so stopRoutines ends both on a
 * new Open and on destruction. Legendary cards also share the reveal's listNewHero, which
 * newHeroTest fills and newHeroCheck acts on later.
 */
#include "shop/HeroSMcard.h"

#include <span>

#include "data/C_Params.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/SoundManagers.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shop/SummonScene.h"
#include "shop/TavernScene.h"
#include "shop/specialSummon.h"

namespace {

constexpr engine::Vec2 kCardSize{300.0f, 420.0f};

/// One step of a flip sequence: after `delay` seconds (from the previous step), run; a step
/// that returns false ends the sequence.
struct TimedStep {
    float delay;
    bool (*run)(HeroSMcard&);
};

bool heroInfo(HeroSMcard& card) {
    card.showHeroInfoOnTap();
    return true;
}
bool flipSingle(HeroSMcard& card) {
    card.playClip("LatBai1");
    return true;
}
bool flipTen(HeroSMcard& card) {
    card.playClip("LatBai10");
    return true;
}
bool blueBorderClip(HeroSMcard& card) {
    card.playClip("blueBorder");
    return true;
}
bool normalFx(HeroSMcard& card) {
    card.trigger("normal", HeroSMcard::kGreenSound);
    return true;
}
bool epicFx(HeroSMcard& card) {
    card.trigger("epic", HeroSMcard::kBlueSound);
    return true;
}
bool heroInfoEpic(HeroSMcard& card) {
    card.showHeroInfoOnTap();
    return epicFx(card);
}
// newHeroTest runs here, well before the flip step, so for a new hero the reveal's open button is
// already disabled while the card is still face down.
bool legendary(HeroSMcard& card) {
    card.newHeroTest();
    card.showHeroInfoOnTap();
    card.trigger("legend", HeroSMcard::kPurpleSound);
    card.playClip("card_shake");
    if (SummonScene* reveal = SummonScene::instance) reveal->playSceneShake();
    return true;
}
// Returning false ends the sequence, so with autoOpen on, the newHeroCheck step that follows in
// the tables is not reached. Without a reveal the sequence goes on.
bool unlessAutoOpen(HeroSMcard&) {
    const SummonScene* reveal = SummonScene::instance;
    return !(reveal && reveal->autoOpen);
}
bool newHeroCheck(HeroSMcard& card) {
    card.newHeroCheck();
    return true;
}
bool heroInfoFlipTen(HeroSMcard& card) {
    card.showHeroInfoOnTap();
    return flipTen(card);
}
bool heroInfoBlue(HeroSMcard& card) {
    card.showHeroInfoOnTap();
    return blueBorderClip(card);
}

// Delays count from the previous step: the flip starts at 0 s and the effect plays at 0.25 s,
// halfway through the 0.5 s flip.
constexpr TimedStep kSingleCommon[] = {{0.0f, heroInfo}, {0.0f, flipSingle}, {0.25f, normalFx}};
// The border shows at 0 s, the effect plays at 0.5 s and the flip starts at 0.83 s, so it ends at
// about 1.33 s.
constexpr TimedStep kSingleEpic[] = {
    {0.0f, blueBorderClip}, {0.5f, heroInfoEpic}, {0.33f, flipSingle}};
// The flip starts at 2.7 s and lasts kFlipSeconds, so the auto-open test at 3.2 s falls at its end
// and the new-hero check at 3.7 s comes after it. Changing the flip length means adjusting these
// delays too.
constexpr TimedStep kSingleLegendary[] = {
    {0.0f, legendary}, {2.7f, flipSingle}, {0.5f, unlessAutoOpen}, {0.5f, newHeroCheck}};
constexpr TimedStep kTenCommon[] = {{0.5f, heroInfoFlipTen}, {0.25f, normalFx}};
constexpr TimedStep kTenEpic[] = {{0.5f, heroInfoBlue}, {0.5f, epicFx}, {0.33f, flipTen}};
constexpr TimedStep kTenLegendary[] = {
    {1.0f, legendary}, {2.7f, flipTen}, {0.5f, unlessAutoOpen}, {0.5f, newHeroCheck}};

std::span<const TimedStep> sequenceOf(bool single, HeroSMcard::Rarity rarity) {
    using Rarity = HeroSMcard::Rarity;
    using Steps = std::span<const TimedStep>;
    switch (rarity) {
        case Rarity::Common:
            return single ? Steps(kSingleCommon) : Steps(kTenCommon);
        case Rarity::Epic:
            return single ? Steps(kSingleEpic) : Steps(kTenEpic);
        case Rarity::Legendary:
            return single ? Steps(kSingleLegendary) : Steps(kTenLegendary);
    }
    // Reached only by a value outside the enumeration; runSteps then finishes without running a
    // step.
    return {};
}

/// Runs the steps on the card while it lives; steps without delay run in the same pass.
engine::Routine runSteps(engine::ObjRef<HeroSMcard> card, std::span<const TimedStep> steps) {
    // The span refers to the constant tables above, which outlive the routine, so it stays valid
    // across the waits.
    for (const TimedStep& step : steps) {
        if (step.delay > 0.0f) co_await engine::WaitForSeconds(step.delay);
        // The card may be destroyed during the wait, so it is fetched again for each step and the
        // sequence stops once it is gone.
        HeroSMcard* shown = card.get();
        if (!shown || !step.run(*shown)) co_return;
    }
}

engine::Routine flipEndsAfter(engine::ObjRef<HeroSMcard> card, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (HeroSMcard* shown = card.get()) shown->checkOpen();
}

bool tavernShowing() {
    const TavernScene* tavern = TavernScene::instance;
    return tavern && tavern->gameObject()->activeInHierarchy();
}

void playSound(const char* path) {
    if (SoundManagers* sounds = SoundManagers::Instance())
        sounds->PlaySound(QuickFunction::getSound(path), 1.0f);
}

}  // namespace

void HeroSMcard::Awake() {
    // Before any summon answer the tavern's count is 0: the card keeps its single mode.
    if (const TavernScene* tavern = TavernScene::instance;
        tavern && SummonScene::instance && tavern->type > 0)
        type = tavern->type;
}

void HeroSMcard::OnDestroy() {
    stopRoutines();
}

// flipping_ has to be cleared by hand, because a killed flipEnd_ no longer gets to checkOpen,
// which would otherwise clear it.
void HeroSMcard::stopRoutines() {
    sequence_.kill();
    flipEnd_.kill();
    flipping_ = false;
}

// Negative stars count as common too, so every number maps to a class: 0 gives Common, 2 gives
// Epic, 3 gives Legendary.
HeroSMcard::Rarity HeroSMcard::rarityOf(std::int32_t star) {
    if (star <= 0) return Rarity::Common;
    return star <= 2 ? Rarity::Epic : Rarity::Legendary;
}

void HeroSMcard::setData(const std::string& id) {
    is_open = false;
    ui_build::setShown(backview, tavernShowing());
    // Both the search result and the pointer stored in it are tested, so a missing manager, an
    // unknown id and an empty table entry all end in the blank card.
    const auto* kind = GameManager::instance ? GameManager::instance->herosDic.find(id) : nullptr;
    if (!kind || !*kind) {
        // A blank common card.
        engine::log::error("hero card: no hero kind ", id);
        m_Hero.reset();
        star = 0;
        ui_build::setText(starName, {});
        return;
    }
    m_Hero = *kind;
    star = m_Hero->star;
    ui_build::trySpriteWithId(HeroSprite, kPortraitFolder, kPortraitPrefix + id);
    // A star without a table entry clears the label, so the text of the kind shown before does not
    // remain.
    const auto rarity = C_Params::HeroStarDesSM.find(star);
    ui_build::setText(starName,
                      rarity == C_Params::HeroStarDesSM.end() ? std::string() : rarity->second);
}

void HeroSMcard::setHide(bool hidden) {
    ui_build::setShown(hide, hidden);
}

void HeroSMcard::reset() {
    if (engine::Button* pressed = button.get()) pressed->setInteractable(true);
    ui_build::setShown(blueBorder, false);
    ui_build::setShown(purpleBorder, false);
}

void HeroSMcard::setBackView() {
    if (!tavernShowing()) return;
    const TavernScene* tavern = TavernScene::instance;
    ui_build::setShown(backview, true);
    // The special panel's kingdom takes precedence over the tavern's, which counts only for banner
    // type "2"; with neither, the sprite is "kc_N".
    std::string kingdom = "N";
    if (const specialSummon* panel = SummonScene::specialPanel())
        kingdom = panel->currentKingdom();
    else if (tavern->bannerType == "2")
        kingdom = tavern->Ckingdom;
    ui_build::trySpriteWithId(backImage, kBackFolder, "kc_" + kingdom);
    playClip("nonAnim");
}

void HeroSMcard::setTapAction(std::function<void()> action) {
    engine::Button* pressed = button.get();
    if (!pressed) return;
    // Earlier actions are removed first; otherwise each call would add one more and a single tap
    // would run them all.
    pressed->onClick().removeAll();
    pressed->onClick().add(std::move(action));
}

void HeroSMcard::Open() {
    is_open = true;
    engine::Button* pressed = button.get();
    if (pressed) pressed->setInteractable(false);
    // Without this, opening the card again during a flip would leave the earlier sequence running
    // beside the new one.
    stopRoutines();
    // Mode and star are read once here, so the type that checkOpen sets at the end of a flip
    // affects only the next Open. A blank card has star 0 and flips as a common one.
    const auto steps = sequenceOf(type == 1, rarityOf(star));
    sequence_ = engine::scheduler().start(runSteps(this, steps));
    if (pressed) pressed->setInteractable(true);
}

void HeroSMcard::playClip(const char* name) {
    clip = name;
    const std::string_view played = name;
    if (played == "blueBorder") ui_build::setShown(blueBorder, true);
    // Clips other than the two flips only record their name, and "blueBorder" lights its border;
    // they do not count as flipping and schedule no checkOpen.
    if (played != "LatBai1" && played != "LatBai10") return;
    // The flip turns the face up.
    ui_build::setShown(backview, false);
    flipping_ = true;
    flipEnd_ = engine::scheduler().start(flipEndsAfter(this, kFlipSeconds));
}

void HeroSMcard::trigger(const char* name, const char* sound) {
    fxTrigger = name;
    // The purple border lit here stays on until reset turns it off.
    if (std::string_view(name) == "legend") ui_build::setShown(purpleBorder, true);
    playSound(sound);
}

void HeroSMcard::showHeroInfoOnTap() {
    // The id is copied into the action, so a tap shows the kind the card had when this step ran,
    // and a blank card's tap does nothing.
    const std::string kind = m_Hero ? m_Hero->id : std::string();
    setTapAction([kind] {
        if (GameManager::instance && !kind.empty()) GameManager::instance->showHeroInfo(kind);
    });
}

void HeroSMcard::newHeroTest() {
    SummonScene* reveal = SummonScene::instance;
    // Only kinds of exactly 3 stars are tested.
    if (!m_Hero || !reveal || m_Hero->star != 3) return;
    const std::vector<std::string>& owned = CacheManager::Heros.Ids();
    if (std::find(owned.begin(), owned.end(), m_Hero->id) != owned.end()) return;
    // Owned from now on, so a second card of the kind in this summon is not new.
    CacheManager::Heros.AddId({m_Hero->id});
    reveal->listNewHero.push_back(m_Hero);
    // Nothing in this class enables the button again; that is left to the reveal.
    if (engine::Button* open = reveal->OpenBtn.get()) open->setInteractable(false);
}

void HeroSMcard::newHeroCheck() {
    if (TutorialManage::instance) return;
    // The list belongs to the reveal and is shared by its cards, so a hero found by another card
    // also triggers the check.
    if (SummonScene* reveal = SummonScene::instance; reveal && !reveal->listNewHero.empty())
        reveal->checkNewHero();
}

void HeroSMcard::checkOpen() {
    // Cleared before the reveal is told, so a reveal that asks flipping() during its checkOpen no
    // longer counts this card.
    flipping_ = false;
    if (const TavernScene* tavern = TavernScene::instance) type = tavern->type;
    if (SummonScene* reveal = SummonScene::instance) reveal->checkOpen();
}

engine::GameObject* HeroSMcard::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("HeroSMcard", kCardSize);
    auto* card = root->addComponent<HeroSMcard>();
    card->HeroSprite = ui_build::picture(root->transform(), "Avatar", {});
    card->starName = ui_build::label(root->transform(), "Rarity",
                                     at({0.5f, 0.0f}, {0.0f, 40.0f}, {280.0f, 60.0f}), 40);
    card->blueBorder =
        ui_build::panel(root->transform(), "BlueBorder",
                        at({0.5f, 1.0f}, {0.0f, -8.0f}, {300.0f, 16.0f}), {0.2f, 0.5f, 1.0f, 1.0f})
            ->gameObject();
    card->purpleBorder =
        ui_build::panel(root->transform(), "PurpleBorder",
                        at({0.5f, 0.0f}, {0.0f, 8.0f}, {300.0f, 16.0f}), {0.7f, 0.2f, 0.9f, 1.0f})
            ->gameObject();
    // Both borders start off, as after reset; playClip and trigger light them during a flip.
    card->blueBorder->setActive(false);
    card->purpleBorder->setActive(false);
    engine::Image* back = ui_build::panel(root->transform(), "Back", {}, {0.3f, 0.2f, 0.1f, 1.0f});
    card->backview = back->gameObject();
    card->backImage = back;
    card->button = root->addComponent<engine::Button>();
    card->hide =
        ui_build::panel(root->transform(), "Hide", {}, {0.0f, 0.0f, 0.0f, 0.6f})->gameObject();
    return root;
}
