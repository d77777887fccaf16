// Smart ascension: the plan over heroes of star 1 or 3, its popup, the 16033 request and its
// reply.
//
// The plan takes, one at a time, the first hero of the candidate list that is available,
// gives it materials from the front of the list (any hero one of its requirements accepts,
// as many as its amount) and removes both from the list. Availability only falls as heroes
// leave the list, so a hero found unavailable stays so and the scan goes on from where it
// stopped instead of from the front.

#include <algorithm>

#include "data/CacheManager.h"
#include "heroes/Ascension.h"
#include "heroes/AscensionCounts.h"
#include "heroes/AscensionRules.h"
#include "heroes/HeroInfoSendUtil.h"
#include "heroes/smartAscendPrf.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"

namespace {

using HeroPtr = Ascension::HeroPtr;

bool smartStar(const M_HeroCache& hero) {
    return hero.star == 1 || hero.star == 3;
}

/// A candidate with its kind looked up once.
struct Candidate {
    HeroPtr hero;
    const M_Hero* kind;
};

/// The materials for a target: the first accepted heroes of the list, up to its amount.
std::vector<HeroPtr> materialsFor(const M_HeroCache& target, const std::vector<Candidate>& list) {
    std::vector<HeroPtr> materials;
    const M_Hero* kind = ascension_rules::ascendableKind(target);
    if (!kind) return materials;
    const auto& requirements = Ascension::requirementsOf(target);
    const std::int32_t amount = Ascension::getAmount(target);
    for (std::int32_t n = 0; n < amount; ++n) {
        const auto found = std::find_if(list.begin(), list.end(), [&](const Candidate& c) {
            return std::find(materials.begin(), materials.end(), c.hero) == materials.end() &&
                   ascension_rules::accepts(target, *kind, requirements, *c.hero, c.kind);
        });
        if (found != list.end()) materials.push_back(found->hero);  // none found adds nothing
    }
    return materials;
}

bool planned(const std::vector<Ascension::SmartEntry>& plan, const HeroPtr& hero) {
    return std::any_of(plan.begin(), plan.end(),
                       [&](const Ascension::SmartEntry& entry) { return entry.target == hero; });
}

/// Appends the plan for a candidate list to `plan` (targets already planned are skipped).
void planInto(std::vector<Ascension::SmartEntry>& plan, const std::vector<HeroPtr>& listHr) {
    std::vector<Candidate> list;
    list.reserve(listHr.size());
    for (const HeroPtr& hero : listHr)
        if (hero) list.push_back({hero, hero->getBaseInfo()});
    AscensionCounts counts(listHr);
    const auto ready = [&](const Candidate& c) {
        return !planned(plan, c.hero) && counts.available(*c.hero);
    };
    bool first = true;
    std::size_t from = 0;
    while (from < list.size()) {
        const auto next =
            std::find_if(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), ready);
        if (next == list.end()) break;
        // After the first target the pass goes on only while a hero of star 1 or 3 is ready.
        if (!first && !smartStar(*next->hero) &&
            std::none_of(next, list.end(),
                         [&](const Candidate& c) { return smartStar(*c.hero) && ready(c); }))
            break;
        first = false;
        from = static_cast<std::size_t>(next - list.begin());
        const HeroPtr target = next->hero;
        std::vector<HeroPtr> materials = materialsFor(*target, list);
        counts.remove(*target);
        list.erase(next);
        for (const HeroPtr& material : materials) {
            const auto at = std::find_if(list.begin(), list.end(),
                                         [&](const Candidate& c) { return c.hero == material; });
            if (at == list.end()) continue;
            if (static_cast<std::size_t>(at - list.begin()) < from) --from;
            counts.remove(*material);
            list.erase(at);
        }
        plan.push_back({target, std::move(materials)});
    }
}

}  // namespace

std::vector<Ascension::HeroPtr> Ascension::smartCandidates(const std::vector<HeroPtr>& heroes) {
    std::vector<HeroPtr> candidates;
    for (const HeroPtr& hero : heroes)
        if (hero && smartStar(*hero)) candidates.push_back(hero);
    return candidates;
}

void Ascension::onSmartAscendBtn() {
    listSmart.clear();
    smartAscend(smartCandidates(m_Heroes), true);
}

void Ascension::smartAscend(std::vector<HeroPtr> listHr, bool is_show) {
    planInto(listSmart, listHr);
    finishSmartPass(is_show);
}

void Ascension::finishSmartPass(bool is_show) {
    if (is_show) {
        showListSmart();
    } else if (NotiManager::instance) {
        NotiManager::instance->RecNoti(!listSmart.empty(), {kBadgeSmart});
    }
    CacheManager::Heros.CheckBlessingLevel();
}

void Ascension::showListSmart() {
    if (listSmart.empty()) {
        if (GameManager::instance) GameManager::instance->showNoti(kNoPlanCode, false);
        return;
    }
    ui_build::setShown(smartAscendPopup, true);
    engine::ScrollRect* list = smartAscendScroll.get();
    engine::GameObject* content = list ? ui_build::contentOf(*list) : nullptr;
    QuickFunction::removeAllChildren(content);
    if (list) list->setNormalizedPosition({0.0f, 1.0f});
    std::vector<SmartEntry> rows = listSmart;
    std::stable_sort(rows.begin(), rows.end(), [](const SmartEntry& a, const SmartEntry& b) {
        return a.target->star > b.target->star;
    });
    for (const SmartEntry& entry : rows) {
        engine::GameObject* made =
            engine::Instantiate(smartAscendPrf, content ? content->transform() : nullptr);
        if (auto* row = made ? made->getComponent<::smartAscendPrf>() : nullptr)
            row->setData(entry);
    }
    if (engine::Button* button = smartAscendBtn.get()) button->setInteractable(true);
}

void Ascension::listSmartChoice(const SmartEntry& entry, bool isChoose) {
    const auto found = std::find_if(listSmart.begin(), listSmart.end(),
                                    [&](const SmartEntry& e) { return e.target == entry.target; });
    if (isChoose && found == listSmart.end()) listSmart.push_back(entry);
    if (!isChoose && found != listSmart.end()) listSmart.erase(found);
    if (engine::Button* button = smartAscendBtn.get()) button->setInteractable(!listSmart.empty());
}

void Ascension::onSmartAscendConfirm() {
    if (listSmart.empty()) return;
    reset();
    engine::ParamArray plan;
    plan.reserve(listSmart.size());
    for (const SmartEntry& entry : listSmart) {
        engine::ParamObject row;
        row.putText("hashH", entry.target->hash);
        std::vector<std::string> materials;
        materials.reserve(entry.materials.size());
        for (const HeroPtr& material : entry.materials) materials.push_back(material->hash);
        row.putTextArray("fission", std::move(materials));
        plan.addObject(std::move(row));
    }
    // Off until the reply: a second tap would send the same plan again.
    if (engine::Button* button = smartAscendBtn.get()) button->setInteractable(false);
    HeroInfoSendUtil::RequestSmartAscend(plan);
}

void Ascension::handleSmartAscendFailed() {
    if (engine::Button* button = smartAscendBtn.get()) button->setInteractable(!listSmart.empty());
}

void Ascension::handleSmartAscend(const engine::ParamObject& reply) {
    getReturnItem(reply);
    for (const SmartEntry& entry : listSmart) {
        const auto owned = std::find_if(m_Heroes.begin(), m_Heroes.end(), [&](const HeroPtr& h) {
            return h->hash == entry.target->hash;
        });
        if (owned != m_Heroes.end()) {
            ++(*owned)->star;
            (*owned)->calcPower();
            listItemReturn.push_back(*owned);
        }
        for (const HeroPtr& material : entry.materials) {
            const auto held = std::find(m_Heroes.begin(), m_Heroes.end(), material);
            if (held != m_Heroes.end()) consumeHero(material);
        }
    }
    ui_build::setShown(smartAscendPopup, false);
    showReturnItem();
    listSmart.clear();
    filterByKingdom(currentKingdom);
    smartAscend(smartCandidates(m_Heroes), false);
}
