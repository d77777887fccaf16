// The requirement rules of ascension, and their counted form for whole lists.

#include <algorithm>

#include "heroes/Ascension.h"
#include "heroes/AscensionCounts.h"
#include "heroes/AscensionRules.h"
#include "heroes/M_Hero.h"
#include "platform/core/Log.h"
#include "shell/GameManager.h"

namespace {

constexpr const char* kSame = "same";
constexpr const char* kDiff = "diff";

// The empty list is static because requirementsOf hands out a reference, which must stay valid
// after the call has returned.
const std::vector<M_Ascension>& noRequirements() {
    static const std::vector<M_Ascension> none;
    return none;
}

/// Whether the requirement's kind test passes for a material of that kind.
bool kindPasses(const M_Ascension& requirement, const M_HeroCache& target,
                const M_HeroCache& compare) {
    // "same" compares the material with the target's own kind id, "diff" puts no limit on the
    // kind, and a value that is neither is itself read as the kind id wanted. The kingdom is not
    // looked at here; accepts has tested it before.
    if (requirement.idType == kSame) return compare.id == target.id;
    if (requirement.idType == kDiff) return true;
    return compare.id == requirement.idType;
}

}  // namespace

namespace ascension_rules {

const M_Hero* ascendableKind(const M_HeroCache& hero) {
    const M_Hero* kind = hero.getBaseInfo();
    // The comparison is strict: with maxStar 5 a hero of star 4 gets its kind back and a hero of
    // star 5 gets null. A hero whose kind is unknown gets null too.
    return kind && hero.star < kind->maxStar ? kind : nullptr;
}

bool accepts(const M_HeroCache& target, const M_Hero& targetKind,
             const std::vector<M_Ascension>& requirements, const M_HeroCache& compare,
             const M_Hero* compareKind) {
    // A hero can't be its own material, and two heroes are told apart by hash, since id and star
    // may well be equal. The compared hero's star is not tested here; the requirements do that.
    if (!compareKind || compare.hash == target.hash || compareKind->kingdom != targetKind.kingdom)
        return false;
    // One matching requirement is enough, and an empty list accepts nobody.
    return std::any_of(requirements.begin(), requirements.end(), [&](const M_Ascension& r) {
        return kindPasses(r, target, compare) && compare.star == r.starTarget;
    });
}

}  // namespace ascension_rules

using ascension_rules::ascendableKind;

const std::vector<M_Ascension>& Ascension::requirementsOf(const M_HeroCache& hero) {
    const GameManager* manager = GameManager::instance;
    // Requirements are filed under the star to be reached, so a hero of star 3 reads entry 4.
    const auto* found = manager ? manager->ascendCondition.find(hero.star + 1) : nullptr;
    if (!found) {
        engine::log::error("ascension: no requirements for star ", hero.star + 1);
        return noRequirements();
    }
    return *found;
}

bool Ascension::checkCondition(const M_HeroCache& target, const M_HeroCache& compare) {
    // The kind is checked first, so a hero already at its highest star never gets to
    // requirementsOf, which would log an error for a star with no entry.
    const M_Hero* kind = ascendableKind(target);
    return kind && ascension_rules::accepts(target, *kind, requirementsOf(target), compare,
                                            compare.getBaseInfo());
}

std::int32_t Ascension::getAmount(const M_HeroCache& m_Hero) {
    std::int32_t amount = 0;
    // The total over all requirements, so amounts of 2 and 1 give 3; a star without requirements
    // gives 0.
    for (const M_Ascension& requirement : requirementsOf(m_Hero)) amount += requirement.amount;
    return amount;
}

// ---- AscensionCounts --------------------------------------------------------------------

AscensionCounts::AscensionCounts(const std::vector<std::shared_ptr<M_HeroCache>>& list) {
    for (const auto& hero : list)
        if (hero) change(*hero, 1);
}

void AscensionCounts::change(const M_HeroCache& hero, std::int32_t by) {
    // Both maps must move by the same step for a hero, or the "same" and "diff" counts would drift
    // apart as heroes leave.
    byKind_[Key{hero.id, hero.star}] += by;
    // A hero without a kind has no kingdom, so only its own kind's requirements could name it.
    if (const M_Hero* kind = hero.getBaseInfo()) byKingdom_[Key{kind->kingdom, hero.star}] += by;
}

void AscensionCounts::remove(const M_HeroCache& hero) {
    // The entry stays in the map when it drops to 0; countIn reads that just like a missing one.
    change(hero, -1);
}

std::int32_t AscensionCounts::countIn(const std::map<Key, std::int32_t, std::less<>>& counts,
                                      std::string_view name, std::int32_t star) {
    const auto found = counts.find(Key{name, star});
    return found == counts.end() ? 0 : found->second;
}

std::int32_t AscensionCounts::countFor(const M_Ascension& requirement, const M_HeroCache& hero,
                                       std::string_view kingdom) const {
    // Counts the heroes that accepts would take for this one requirement, without walking the
    // list. The hero itself must still be in the counts, because its own entry is taken off at the
    // end.
    const std::int32_t star = requirement.starTarget;
    // The hero's own entry passes "same" and "diff" at its star, and its own kind id.
    const bool self =
        hero.star == star && (requirement.idType == kSame || requirement.idType == kDiff ||
                              requirement.idType == hero.id);
    std::int32_t counted = 0;
    if (requirement.idType == kSame) {
        counted = countIn(byKind_, hero.id, star);
    } else if (requirement.idType == kDiff) {
        counted = countIn(byKingdom_, kingdom, star);
    } else {
        const GameManager* manager = GameManager::instance;
        const auto* named = manager ? manager->herosDic.find(requirement.idType) : nullptr;
        // byKind_ knows nothing of kingdoms, so the named kind's kingdom is compared here, as
        // accepts does for each single hero.
        if (named && *named && (*named)->kingdom == kingdom)
            counted = countIn(byKind_, requirement.idType, star);
    }
    // With four heroes of the same kind and star counted, the target among them, "same" at that
    // star leaves three possible materials.
    return counted - (self ? 1 : 0);
}

bool AscensionCounts::available(const M_HeroCache& hero) const {
    const M_Hero* kind = ascendableKind(hero);
    if (!kind) return false;
    // The sums are compared, not each requirement by itself: amounts 1 and 2 make a need of 3,
    // which counts of 3 and 0 also meet. materialsFor fills the total amount in the same pooled
    // way.
    std::int32_t need = 0;
    std::int32_t found = 0;
    for (const M_Ascension& requirement : Ascension::requirementsOf(hero)) {
        need += requirement.amount;
        found += countFor(requirement, hero, kind->kingdom);
    }
    return found >= need;
}
