// The ascension screen: lifecycle, listing, choosing, and the single ascension.

#include "heroes/Ascension.h"

#include <algorithm>

#include "connection/LoadingManager.h"
#include "data/CacheManager.h"
#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "data/M_ItemRes.h"
#include "heroes/AscendProcess.h"
#include "heroes/AscensionCounts.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/HeroInfoSendUtil.h"
#include "heroes/HeroModel.h"
#include "heroes/M_Hero.h"
#include "heroes/medalPrf.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/NotiManager.h"
#include "shell/RepresentManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

Ascension* Ascension::instance = nullptr;

namespace {

constexpr const char* kDiff = "diff";
constexpr const char* kSame = "same";

void setScale(C_HeroLH& card, float scale) {
    card.transform()->setLocalScale({scale, scale, 1.0f});
}

void moveTo(C_HeroLH& card, int index) {
    card.transform()->setSiblingIndex(index);
}

bool locked(const C_HeroLH& card) {
    const engine::GameObject* cover = card.imgLock.get();
    return cover && cover->activeSelf();
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------

void Ascension::Awake() {
    if (!instance) instance = this;
    bindHooks();
}

void Ascension::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    HandleHeroInfo::screens.ascension = {};
    HandleHeroInfo::screens.ascensionFailed = {};
    HandleHeroInfo::screens.smartAscend = {};
    HandleHeroInfo::screens.smartAscendFailed = {};
}

void Ascension::bindHooks() {
    const engine::ObjRef<Ascension> self = this;
    HandleHeroInfo::screens.ascension = [self](const engine::ParamObject& reply) {
        if (Ascension* screen = self.get()) screen->handleAscension(reply);
    };
    HandleHeroInfo::screens.ascensionFailed = [self] {
        if (Ascension* screen = self.get()) screen->handleAscensionFailed();
    };
    HandleHeroInfo::screens.smartAscend = [self](const engine::ParamObject& reply) {
        if (Ascension* screen = self.get()) screen->handleSmartAscend(reply);
    };
    HandleHeroInfo::screens.smartAscendFailed = [self] {
        if (Ascension* screen = self.get()) screen->handleSmartAscendFailed();
    };
}

void Ascension::OnEnable() {
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicAscension();
    listSmart.clear();
    setData();
}

void Ascension::OnDisable() {
    // A result still on show is applied now: closing the screen must not lose it.
    if (resultPending) onAscended();
    showReturnItem();
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
    reset();
}

void Ascension::setData() {
    m_Heroes.clear();
    if (const auto* heroes = CacheManager::Heros.Dict())
        heroes->forEach([this](const std::string&, const HeroPtr& hero) {
            if (hero && hero->star >= 1 && hero->star <= kTopStar) m_Heroes.push_back(hero);
            return true;
        });
    smartAscend(smartCandidates(m_Heroes), false);  // the cache's order: only the badge
    if (!PO.IsValid()) PO.Set(HeroPrf, HeroNode ? HeroNode->transform() : nullptr);
    filterByKingdom(currentKingdom);
}

void Ascension::OnBack() {
    if (UiManager::instance) UiManager::instance->showAscension(false);
}

// ---- Listing ----------------------------------------------------------------------------

Ascension::HeroPtr Ascension::heroOf(const CardRef& card) {
    const C_HeroLH* shown = card.get();
    return shown ? shown->hero : HeroPtr{};
}

Ascension::HeroPtr Ascension::target() const {
    return listPending.empty() ? HeroPtr{} : heroOf(listPending.front());
}

bool Ascension::isChosen(const std::string& hash) const {
    return std::find(hashHeros.begin(), hashHeros.end(), hash) != hashHeros.end();
}

void Ascension::scrollToTop() {
    if (engine::ScrollRect* list = scroll.get()) list->setNormalizedPosition({0.0f, 1.0f});
}

void Ascension::sortHeroes() {
    std::stable_sort(m_Heroes.begin(), m_Heroes.end(), [](const HeroPtr& a, const HeroPtr& b) {
        if (a->star != b->star) return a->star > b->star;
        if (a->level != b->level) return a->level > b->level;
        return a->id > b->id;
    });
}

C_HeroLH* Ascension::listCard(const HeroPtr& hero) {
    C_HeroLH* card = PO.Get(listed_, static_cast<int>(m_Heroes.size()));
    if (!card) return nullptr;
    ++listed_;
    card->transform()->setAsLastSibling();
    card->resetUi();
    setScale(*card, kListCardScale);
    fillCard(*card, hero);
    const engine::ObjRef<Ascension> self = this;
    const CardRef tapped = card;
    // A locked card takes no tap: the lock cover is what keeps a choice within the rules.
    card->SetCallback([self, tapped](const HeroPtr& shown) {
        Ascension* screen = self.get();
        const C_HeroLH* pressed = tapped.get();
        if (screen && pressed && shown && !locked(*pressed)) screen->checkHash(shown);
    });
    return card;
}

void Ascension::fillCard(C_HeroLH& card, const HeroPtr& hero) {
    // Filling loads the card's sprites: the listing runs on every tap, so only what changed.
    const engine::ObjectId id = CardRef(&card).id();
    const auto known = shownCards_.find(hero->hash);
    if (card.hero == hero && known != shownCards_.end() && known->second.card == id &&
        known->second.star == hero->star && known->second.level == hero->level &&
        known->second.blessing == hero->blessing)
        return;
    card.Set(hero, false);
    shownCards_[hero->hash] = {id, hero->star, hero->level, hero->blessing};
}

void Ascension::filterByKingdom(const std::string& id) {
    currentKingdom = id;
    // The cards in use are handed out again in order (no hiding and showing each of them);
    // those left over go back to the pool at the end.
    listed_ = 0;
    scrollToTop();
    listAvailableHero.clear();
    listFilter.clear();
    sortHeroes();
    const HeroPtr chosen = target();
    const AscensionCounts counts(m_Heroes);
    CardRef targetCard;
    if (id.empty()) {
        listWithoutKingdom(counts, chosen, targetCard);
    } else {
        listKingdom(id, counts, chosen, targetCard);
    }
    if (C_HeroLH* card = targetCard.get()) moveTo(*card, 0);
    PO.Release(listed_);
    refreshBadge(counts);
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

void Ascension::listWithoutKingdom(const AscensionCounts& counts, const HeroPtr& chosen,
                                   CardRef& targetCard) {
    int availableCount = 0;
    for (const HeroPtr& hero : m_Heroes) {
        if (hero->star < 1) continue;
        if (C_HeroLH* card = listCard(hero))
            placeCard(*card, hero, counts, chosen, hero->star >= kTopStar, availableCount,
                      targetCard);
    }
}

void Ascension::listKingdom(const std::string& id, const AscensionCounts& counts,
                            const HeroPtr& chosen, CardRef& targetCard) {
    int availableCount = 0;
    for (std::size_t i = 0; i < m_Heroes.size(); ++i) {
        const HeroPtr& hero = m_Heroes[i];
        const M_Hero* kind = hero->getBaseInfo();
        if (!kind || kind->kingdom != id || hero->star < 1 || hero->star > kTopStar - 1) continue;
        C_HeroLH* card = listCard(hero);
        if (!card) continue;
        moveTo(*card, static_cast<int>(i));
        placeCard(*card, hero, counts, chosen, hero->star >= kind->maxStar, availableCount,
                  targetCard);
    }
}

void Ascension::placeCard(C_HeroLH& card, const HeroPtr& hero, const AscensionCounts& counts,
                          const HeroPtr& chosen, bool topStar, int& availableCount,
                          CardRef& targetCard) {
    const CardRef ref = &card;
    if (topStar) {
        if (chosen) card.lockHero(true);
        listFilter.push_back(ref);
        return;
    }
    if (!chosen) {
        const bool available = counts.available(*hero);
        card.showNoti(available);
        if (available) {
            moveTo(card, availableCount++);
            listFilter.insert(listFilter.begin(), ref);
        } else {
            listFilter.push_back(ref);
        }
        return;
    }
    if (isChosen(hero->hash)) {
        moveTo(card, 0);
        card.Set(hero, false);
        card.showNoti(true);
        if (hero->hash == chosen->hash) {
            card.Choose1(true);
            targetCard = ref;
        } else {
            card.ChooseHero(true);
        }
        listAvailableHero.push_back(ref);
        listFilter.push_back(ref);
        return;
    }
    if (checkCondition(*chosen, *hero)) {
        card.showAnim(true);
        card.showNoti(true);
        if (checkEnoughAmount())
            card.lockHero(true);
        else
            card.playHint(true);
        moveTo(card, 1);
        listAvailableHero.push_back(ref);
        listFilter.push_back(ref);
        return;
    }
    card.lockHero(true);
    listFilter.push_back(ref);
    const bool available = counts.available(*hero);
    card.showNoti(available);
    if (available) moveTo(card, getAmount(*chosen) + 2);
}

void Ascension::refreshBadge(const AscensionCounts& counts) {
    const bool any = std::any_of(m_Heroes.begin(), m_Heroes.end(), [&](const HeroPtr& hero) {
        return hero->star <= kTopStar - 1 && counts.available(*hero);
    });
    if (NotiManager::instance) NotiManager::instance->RecNoti(any, {kBadgeAscend});
}

// ---- Choosing ---------------------------------------------------------------------------

bool Ascension::checkEnoughAmount() const {
    const HeroPtr chosen = target();
    if (!chosen) return false;
    return static_cast<std::int32_t>(hashHeros.size()) == getAmount(*chosen) + 1;
}

void Ascension::checkHash(const HeroPtr& m_Hero) {
    if (!m_Hero) return;
    if (isChosen(m_Hero->hash)) {
        onRejectHero(m_Hero);
        const auto found = std::find(hashHeros.begin(), hashHeros.end(), m_Hero->hash);
        if (found != hashHeros.end()) hashHeros.erase(found);
        return;
    }
    hashHeros.push_back(m_Hero->hash);
    onChooseHero(m_Hero);
}

void Ascension::onChooseHero(const HeroPtr& m_Hero) {
    if (!hashHeros.empty() && hashHeros.front() == m_Hero->hash) {
        chooseTarget(m_Hero);
    } else {
        chooseMaterial(m_Hero);
    }
}

void Ascension::onRejectHero(const HeroPtr& m_Hero) {
    if (!hashHeros.empty() && hashHeros.front() == m_Hero->hash) {
        rejectTarget(m_Hero);
    } else {
        rejectMaterial(m_Hero);
    }
}

void Ascension::placeModel(const std::string& kindId) {
    hero_model::place(HeroSpine.get(), kHeroModelFolder, kindId, kModelSortingOrder);
}

void Ascension::chooseTarget(const HeroPtr& chosen) {
    scrollToTop();
    filterByKingdom(currentKingdom);
    const M_Hero* kind = chosen->getBaseInfo();
    ui_build::setText(heroName, kind ? kind->name : std::string());
    if (kind) TermText::show(nickname, kind->description);
    if (medalPrf* shown = medal.get()) {
        shown->gameObject()->setActive(true);
        shown->setData(chosen->star, true);
    }
    placeModel(chosen->id);
    if (engine::GameObject* card =
            engine::Instantiate(HeroPrf, pendingHero ? pendingHero->transform() : nullptr)) {
        if (C_HeroLH* shown = card->getComponent<C_HeroLH>()) {
            shown->Set(chosen, false);
            setScale(*shown, kTargetCardScale);
            const engine::ObjRef<Ascension> self = this;
            shown->SetCallback([self](const HeroPtr& tapped) {
                if (Ascension* screen = self.get()) screen->checkHash(tapped);
            });
            listPending.push_back(shown);
        }
    }
    const bool topStar = chosen->star >= kTopStar;
    if (!topStar) addSlots(chosen);
    for (const CardRef& ref : listFilter) {
        C_HeroLH* card = ref.get();
        const HeroPtr hero = heroOf(ref);
        if (!card || !hero) continue;
        if (hero->hash == chosen->hash) {
            card->Choose1(true);
            moveTo(*card, 0);
        } else if (!topStar && hero->star != kTopStar && checkCondition(*chosen, *hero)) {
            card->showAnim(true);
            card->playHint(true);
            moveTo(*card, 1);
            listAvailableHero.push_back(ref);
        } else {
            card->lockHero(true);
        }
    }
}

void Ascension::addSlots(const HeroPtr& chosen) {
    for (const M_Ascension& requirement : requirementsOf(*chosen)) {
        const bool anyKind = requirement.idType == kDiff;
        for (std::int32_t n = 0; n < requirement.amount; ++n) {
            auto placeholder = std::make_shared<M_HeroCache>();
            placeholder->id =
                anyKind || requirement.idType == kSame ? chosen->id : requirement.idType;
            placeholder->star = requirement.starTarget;
            placeholder->level = -1;  // a slot shows no level
            engine::GameObject* made =
                engine::Instantiate(HeroPrf, pendingHero ? pendingHero->transform() : nullptr);
            C_HeroLH* slot = made ? made->getComponent<C_HeroLH>() : nullptr;
            if (!slot) continue;
            showSlot(*slot, placeholder, anyKind);
            listPending.push_back(slot);
        }
    }
}

void Ascension::showSlot(C_HeroLH& slot, const HeroPtr& placeholder, bool placeholderPortrait) {
    if (placeholderPortrait) {
        slot.setAscensionDefault(placeholder);
    } else {
        slot.Set(placeholder, false);
    }
    slot.showPlusIcon(true);
    slot.setColorDim(true);
    slot.SetCallback({});
}

void Ascension::chooseMaterial(const HeroPtr& material) {
    const auto free = std::find_if(listPending.begin(), listPending.end(), [](const CardRef& ref) {
        const C_HeroLH* card = ref.get();
        return card && card->isDim;
    });
    if (free == listPending.end()) {
        // Every slot is filled: the tap is not a choice.
        engine::log::warn("ascension: no free slot for ", material->hash);
        hashHeros.pop_back();
        return;
    }
    C_HeroLH& slot = *free->get();
    slot.Set(material, false);
    slot.setColorDim(false);
    slot.showPlusIcon(false);
    const engine::ObjRef<Ascension> self = this;
    const CardRef filled = &slot;
    slot.SetCallback([self, filled](const HeroPtr& tapped) {
        if (C_HeroLH* card = filled.get()) card->SetCallback({});
        if (Ascension* screen = self.get()) screen->checkHash(tapped);
    });
    const bool complete = checkEnoughAmount();
    if (engine::Button* button = AscendBtn.get()) button->setInteractable(complete);
    for (const CardRef& ref : listAvailableHero) {
        C_HeroLH* card = ref.get();
        const HeroPtr hero = heroOf(ref);
        if (!card || !hero) continue;
        if (hero->hash == material->hash) {
            card->showAnim(false);
            card->playHint(false);
            card->ChooseHero(true);
        } else if (!isChosen(hero->hash)) {
            card->showAnim(!complete);
            card->playHint(!complete);
            if (complete) card->lockHero(true);
        }
    }
}

void Ascension::rejectTarget(const HeroPtr& chosen) {
    reset();
    const bool topStar = chosen->star >= kTopStar;
    for (const CardRef& ref : listFilter) {
        C_HeroLH* card = ref.get();
        const HeroPtr hero = heroOf(ref);
        if (!card || !hero) continue;
        if (hero->hash == chosen->hash) {
            card->Choose1(false);
        } else if (!topStar && hero->star != kTopStar && checkCondition(*chosen, *hero)) {
            card->showAnim(false);
            card->playHint(false);
            card->ChooseHero(false);
        } else {
            card->lockHero(false);
        }
    }
    if (topStar) return;
    for (const CardRef& ref : listAvailableHero) {
        if (C_HeroLH* card = ref.get()) {
            card->showAnim(false);
            card->playHint(false);
            card->ChooseHero(false);
            card->lockHero(false);
        }
    }
    listAvailableHero.clear();
}

void Ascension::rejectMaterial(const HeroPtr& material) {
    if (engine::Button* button = AscendBtn.get()) button->setInteractable(false);
    for (std::size_t i = 1; i < listPending.size(); ++i) {
        C_HeroLH* slot = listPending[i].get();
        if (!slot || slot->isDim || !slot->hero || slot->hero->hash != material->hash) continue;
        showSlot(*slot, material, true);
        break;
    }
    for (const CardRef& ref : listAvailableHero) {
        C_HeroLH* card = ref.get();
        const HeroPtr hero = heroOf(ref);
        if (!card || !hero) continue;
        if (hero->hash == material->hash) {
            card->ChooseHero(false);
            card->showAnim(true);
            card->playHint(true);
        } else if (!isChosen(hero->hash)) {
            card->lockHero(false);
            card->showAnim(true);
            card->playHint(true);
        }
    }
}

void Ascension::reset() {
    if (engine::Button* button = AscendBtn.get()) button->setInteractable(false);
    for (const CardRef& ref : listPending)
        if (C_HeroLH* card = ref.get()) engine::Destroy(card->gameObject());
    listPending.clear();
    QuickFunction::removeAllChildren(HeroSpine.get());
    hashHeros.clear();
    ui_build::setText(heroName, {});
    TermText::clear(nickname);
    ui_build::setText(nickname, {});
    if (medalPrf* shown = medal.get()) shown->gameObject()->setActive(false);
}

// ---- Single ascension -------------------------------------------------------------------

void Ascension::onAscendBtn() {
    if (hashHeros.empty()) return;
    // Off from the send to the reply: a second tap would send the same ascension again.
    if (engine::Button* button = AscendBtn.get()) button->setInteractable(false);
    const std::vector<std::string> materials(hashHeros.begin() + 1, hashHeros.end());
    HeroInfoSendUtil::RequestAscensionHero(hashHeros.front(), materials);
}

void Ascension::handleAscensionFailed() {
    if (engine::Button* button = AscendBtn.get()) button->setInteractable(checkEnoughAmount());
}

void Ascension::handleAscension(const engine::ParamObject& reply) {
    getReturnItem(reply);
    resultPending = true;
    if (AscendProcess* panel = resultPanel.get()) {
        panel->gameObject()->setActive(true);
        return;
    }
    onAscended();
    showReturnItem();
}

void Ascension::getReturnItem(const engine::ParamObject& reply) {
    const engine::ParamArray* list = reply.tryGetArray("list");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject* entry = list->tryGetObject(i);
        if (!entry) {
            engine::log::error("ascension reply: \"list\" element ", i, " is not an object");
            continue;
        }
        try {
            const std::string& id = entry->getText("id");
            switch (RepresentManager::fromID(id)) {
                case C_Enum::Represent::MONEY: {
                    auto money = std::make_shared<M_ItemRes>();
                    money->id = id;
                    money->amount = entry->getInt("amount");
                    listItemReturn.push_back(std::move(money));
                    break;
                }
                case C_Enum::Represent::WEAPON: {
                    auto item = std::make_shared<M_ItemCache>();
                    item->hash = entry->getText("hash");
                    item->id = id;
                    item->amount = entry->getInt("count");
                    item->star = entry->getInt("star");
                    item->lv = entry->getInt("level");
                    if (const engine::ParamArray* stones = entry->tryGetArray("stone")) {
                        for (std::size_t s = 0; s < stones->size(); ++s) {
                            const engine::ParamObject* stone = stones->tryGetObject(s);
                            if (!stone) continue;
                            auto gem = std::make_shared<M_GemCache>();
                            gem->hash = stone->getText("hash");
                            gem->id = stone->getText("id");
                            gem->level = stone->getInt("level");
                            item->ListNgoc->push_back(std::move(gem));
                        }
                    }
                    item->calcPower();
                    listItemReturn.push_back(std::move(item));
                    break;
                }
                default:
                    break;  // heroes, gems and the rest are not returned here
            }
        } catch (const engine::ParamReadError& error) {
            engine::log::error("ascension reply: returned item ", i, " skipped: ", error.what());
        }
    }
}

void Ascension::consumeHero(HeroPtr hero) {  // a copy: it may be an entry of m_Heroes
    for (const auto& [slot, item] : hero->listItem) {
        if (!item) continue;
        CacheManager::Heros.RemoveEquip(item);
        // Its gems go with it: a gem held by no item would refuse its hash coming back.
        for (const auto& gem : *item->ListNgoc)
            if (gem) CacheManager::GemsEquiped.Remove(gem->hash);
    }
    const auto found = std::find(m_Heroes.begin(), m_Heroes.end(), hero);
    if (found != m_Heroes.end()) m_Heroes.erase(found);
    CacheManager::Heros.Remove(hero);
}

void Ascension::onAscended() {
    if (!resultPending) return;
    resultPending = false;
    const HeroPtr chosen = target();
    for (const CardRef& ref : listAvailableHero) {
        const HeroPtr hero = heroOf(ref);
        if (!hero || !isChosen(hero->hash) || (chosen && hero->hash == chosen->hash)) continue;
        const auto owned = std::find_if(m_Heroes.begin(), m_Heroes.end(),
                                        [&](const HeroPtr& h) { return h->hash == hero->hash; });
        if (owned != m_Heroes.end()) consumeHero(*owned);
    }
    for (const CardRef& ref : listFilter) {
        C_HeroLH* card = ref.get();
        if (!card) continue;
        if (chosen && card->hero == chosen) {
            ++chosen->star;
            chosen->calcPower();
            card->Set(chosen, false);
            card->Choose1(false);
        } else {
            card->lockHero(false);
        }
    }
    reset();
    rebuildAfterAscension();
}

void Ascension::rebuildAfterAscension() {
    filterByKingdom(currentKingdom);
    listSmart.clear();
    smartAscend(smartCandidates(m_Heroes), false);
}

void Ascension::showReturnItem() {
    if (listItemReturn.empty()) return;
    if (GameManager::instance)
        GameManager::instance->showRewardPrf(listItemReturn, nullptr, {}, false, true);
    listItemReturn.clear();
}
