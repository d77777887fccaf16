// Level-up by holding or tapping the button. Each step raises the shown hero one level on the
// client and pays it from local counters; one 16003 with the absolute level covers a burst:
// sent on release, 0.5 s after the last tap, at the cap, on a shortage, or in the hero
// tutorial's single step. A refused request puts the last confirmed level back.

#include <array>
#include <utility>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/Stat.h"
#include "heroes/HeroAcademy.h"
#include "heroes/HeroInfoSendUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

namespace {

/// The stats a level step changes, by attribute id, in the order of the change list.
constexpr std::array<std::pair<int, float M_Character::*>, 13> kStepStats = {{
    {0, &M_Character::health},
    {1, &M_Character::strength},
    {2, &M_Character::intelligence},
    {4, &M_Character::armor},
    {5, &M_Character::magicResistance},
    {7, &M_Character::dexterity},
    {8, &M_Character::agility},
    {9, &M_Character::elusivness},
    {10, &M_Character::armorPenetration},
    {11, &M_Character::magicPenetration},
    {13, &M_Character::crit},
    {14, &M_Character::critBonus},
    {15, &M_Character::tenacity},
}};

constexpr std::int32_t kTutorialQuickEquipStep = 2;

std::int64_t balanceOf(std::string_view currency) {
    const auto* moneys = CacheManager::Moneys.Dict();
    const auto record = moneys ? moneys->find(currency) : nullptr;
    // A missing table or record counts as a balance of 0, so any positive price then shows as a
    // shortage.
    return record ? record->amount : 0;
}

/// The cost of reaching `level`, or none past the table.
const std::vector<M_ItemRes>* costOf(std::int32_t level) {
    // The table is keyed by the level as decimal text: the price of going from 9 to 10 is under
    // "10".
    return GameManager::instance ? GameManager::instance->heroLvUpConfig.find(std::to_string(level))
                                 : nullptr;
}

}  // namespace

// A press only arms the hold; the steps are taken in Update or BtnUp. At the cap `isHold` stays
// false, so the release does not count as a tap either.
void HeroAcademy::Btndown() {
    if (!clickAble || !m_HeroCache) return;
    if (m_HeroCache->level != levelCap()) isHold = true;
}

void HeroAcademy::Update() {
    const float frame = engine::Time::deltaTime();
    if (isHold) {
        timehold += frame;
        if (timehold > timeCheck) {
            // The threshold moves by a fixed amount, so steps fall due once the hold passes 0.5 s,
            // 0.65 s, 0.8 s and so on. At most one is taken per frame, and after a long frame the
            // following ones catch up.
            timeCheck += kStepSeconds;
            if (clickAble) heroLevelUp();
        }
    }
    if (is_fastClick) {
        // Each tap resets this wait to zero, so three quick taps lead to a single request carrying
        // the level reached by the third.
        fastClickWait += frame;
        if (fastClickWait > kBurstSeconds) {
            sendHeroLevelUp();
            is_fastClick = false;
        }
    }
}

// A release before 0.25 s is a tap: it takes one step and leaves sending to Update. A longer hold
// sends at once. A release at 0.3 s has taken no step, so sendHeroLevelUp finds nothing new unless
// earlier steps are unsent.
void HeroAcademy::BtnUp() {
    if (timehold < kTapSeconds && isHold) {
        is_fastClick = true;
        fastClickWait = 0.0f;
        if (clickAble) heroLevelUp();
    }
    // Tested after the tap's step, because that step may hit the cap or a shortage.
    // cutlevelUpHolding has then already sent the level and cleared `clickAble`, so nothing is
    // sent here.
    if (clickAble && !is_fastClick) sendHeroLevelUp();
    isHold = false;
    timehold = 0.0f;
    timeCheck = kFirstStepSeconds;
}

// Drops a hold or tap burst without sending it, unlike cutlevelUpHolding, and leaves `clickAble`
// alone.
void HeroAcademy::stopLevelUp() {
    isHold = false;
    is_fastClick = false;
    timehold = 0.0f;
    timeCheck = kFirstStepSeconds;
    fastClickWait = 0.0f;
}

std::vector<M_Attribute> HeroAcademy::getListAttrAfterChange(const M_HeroCache& before,
                                                             const M_HeroCache& after) {
    std::vector<M_Attribute> changes;
    changes.reserve(kStepStats.size());
    // The changes follow the order of `kStepStats`, which decides which ones updateHeroAttr shows.
    for (const auto& [id, stat] : kStepStats) changes.push_back({id, after.*stat - before.*stat});
    return changes;
}

// Takes one step on the client without waiting for the server. The order matters: the level rises
// first, then that level is paid for, then the price of the next one is shown.
void HeroAcademy::heroLevelUp() {
    if (!m_HeroCache) return;
    M_HeroCache& hero = *m_HeroCache;
    blockBtn(false);
    // A bare hero with the same id and star, one level higher, supplies the target stats. Adding
    // the differences brings the shown hero to them: health 1000 against a probe of 1040 gives a
    // change of 40 and ends at 1040.
    M_HeroCache probe;
    probe.id = hero.id;
    probe.star = hero.star;
    probe.level = hero.level + 1;
    Stat::calcStatChangeLevel(probe);
    updateHeroAttr(getListAttrAfterChange(hero, probe));
    ui_build::setText(lv, C_Util::formatMoneyByText(hero.level));
    if (C_HeroLH* avatar = hrAva.get()) avatar->Set(m_HeroCache, false);
    // `hero.level` is already the new level here, so reaching the cap ends the burst and sends the
    // capped level.
    if (hero.level == levelCap()) {
        cutlevelUpHolding();
        greyLevelButton("MAX_LEVEL");
    }
    // Must run after the level has risen, since it charges the cost stored under the current
    // level. Stepping from 9 to 10 pays "10", and updateMoney then shows "11".
    updateMoneyCache();
    updateMoney(true);
    TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::HERO)) {
        // The tutorial allows one step, then points at quick equip.
        cutlevelUpHolding();
        tutorial->currentIndex = kTutorialQuickEquipStep;
        tutorial->UpdateStageTutorial();
        if (engine::Button* button = autoEquip.get())
            tutorial->ShowHandTut(button->gameObject(), std::span<engine::GameObject* const>());
    }
}

void HeroAcademy::updateHeroAttr(const std::vector<M_Attribute>& list) {
    if (list.empty() || !m_HeroCache) return;
    M_HeroCache& hero = *m_HeroCache;
    for (const M_Attribute& change : list)
        for (const auto& [id, stat] : kStepStats)
            if (id == change.attr) hero.*stat += change.param;
    // The level rises here, once per call, so `list` must hold the changes of exactly one level.
    // An empty list returns earlier and leaves the level as it was.
    ++hero.level;
    reCalcHeroPower();
    // Only the first four changes get an effect line: health, strength, intelligence and armor for
    // a full list. The other stats are still applied above.
    std::vector<M_Attribute> shown(
        list.begin(), list.begin() + static_cast<long>(std::min(kEffectLines, list.size())));
    showAttrChangeEffect(shown, false);
}

// Charges the screen's own counters, not the balances in CacheManager::Moneys, so steps that are
// not yet confirmed can be undone by reloading.
void HeroAcademy::updateMoneyCache() {
    const auto* cost = m_HeroCache ? costOf(m_HeroCache->level) : nullptr;
    if (!cost) return;
    for (const M_ItemRes& price : *cost) {
        if (price.id == kGold) {
            gold -= price.amount;
        } else if (price.id == kMerit) {
            merit -= price.amount;
        } else if (price.id == kElixir) {
            elixir -= price.amount;
        }
    }
}

void HeroAcademy::updateMoney(bool isSend) {
    if (!m_HeroCache || !GameManager::instance) return;
    // With `isSend` false the counters are reloaded from the cached balances. A level step passes
    // true, because a reload would bring back money already spent on steps in this burst.
    if (!isSend) {
        gold = balanceOf(kGold);
        merit = balanceOf(kMerit);
        elixir = balanceOf(kElixir);
    }
    const std::int32_t next = m_HeroCache->level + 1;
    const auto* cost = costOf(next);
    // Stops when the next level reaches the table's size or has no entry: with 100 entries, 99 is
    // still priced but 100 is not. The price texts then keep their previous values.
    if (next >= static_cast<std::int32_t>(GameManager::instance->heroLvUpConfig.size()) || !cost) {
        ENGINE_LOG_DEV("**** Hero mexx level ****");
        return;
    }
    // The elixir row is shown only for levels whose price includes elixir; its parent is toggled
    // so the whole row goes with it.
    const bool breakthroughLevel = std::any_of(
        cost->begin(), cost->end(), [](const M_ItemRes& price) { return price.id == kElixir; });
    if (engine::Text* row = breakthrough.get())
        if (engine::Transform* parent = row->transform()->parent())
            parent->gameObject()->setActive(breakthroughLevel);
    bool short_ = false;
    for (const M_ItemRes& price : *cost) {
        const engine::ObjRef<engine::Text>* text = nullptr;
        std::int64_t counter = 0;
        if (price.id == kGold) {
            text = &coin;
            counter = gold;
        } else if (price.id == kMerit) {
            text = &deed;
            counter = merit;
        } else if (price.id == kElixir) {
            text = &breakthrough;
            counter = elixir;
        } else {
            continue;
        }
        const std::string need = C_Util::formatMoneyByText(price.amount);
        const std::string held = C_Util::formatMoneyByText(counter);
        if (counter < price.amount) {
            ui_build::setText(*text, need + "/<color=#FF0000>" + held + "</color>");
            short_ = true;
            greyLevelButton(nullptr);
            // Sends the steps already paid for and stops further ones. The loop goes on so the
            // other prices are refreshed too; a second shortage sends nothing more, because the
            // level then equals `Clevel`.
            cutlevelUpHolding();
        } else {
            ui_build::setText(*text, need + "/" + held);
        }
    }
    // Shown once however many currencies are short, and only after a step, not on a plain refresh.
    if (isSend && short_) GameManager::instance->showNoti("1313", false);
}

void HeroAcademy::cutlevelUpHolding() {
    // Cleared before sending, so neither a continuing hold nor the coming release can add a step
    // after the level has gone out.
    clickAble = false;
    is_fastClick = false;
    isHold = false;
    sendHeroLevelUp();
}

void HeroAcademy::sendHeroLevelUp() {
    if (!m_HeroCache) return;
    const std::int32_t level = m_HeroCache->level;
    // Sends only a level above the confirmed one and different from the last one sent. From a
    // confirmed 10, three steps send 13 once; a later call at 13 is stopped by `Clevel`.
    if (level <= oldLevel || level == Clevel) return;
    HeroInfoSendUtil::SendRequestUpdateLevel(m_HeroCache->hash, static_cast<std::int16_t>(level));
    CacheManager::Heros.CheckBlessingLevel();
    Clevel = level;
}

void HeroAcademy::handleHeroLevelUp(std::int16_t level) {
    blockBtn(true);
    if (level != 0) {
        // Only the confirmed level moves. The shown level is left alone, since further steps may
        // have been taken while the request was under way.
        oldLevel = level;
        return;
    }
    // Refused: the unconfirmed steps are undone, so the record never keeps a level the server
    // did not grant, and the same level can be sent again.
    if (!m_HeroCache) return;
    // Ends any hold or pending burst before the level goes back, so old input cannot step or send
    // again from the restored level.
    stopLevelUp();
    m_HeroCache->level = oldLevel;
    Clevel = 0;
    reCalcHeroPower();
    ui_build::setText(lv, C_Util::formatMoneyByText(m_HeroCache->level));
    if (C_HeroLH* avatar = hrAva.get()) avatar->Set(m_HeroCache, false);
    showLevelButton();
    // Reloads the counters from the cached balances, which takes back the payments for the refused
    // steps.
    updateMoney(false);
    CacheManager::Heros.CheckBlessingLevel();
}
