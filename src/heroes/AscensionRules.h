#pragma once
// The parts of the ascension requirement rules that the listing and the smart pass share,
// with the hero kinds already looked up (the passes run them over whole lists).

#include <vector>

#include "heroes/M_Ascension.h"
#include "heroes/M_Hero.h"
#include "heroes/M_HeroCache.h"

namespace ascension_rules {

/// The hero's kind when the hero is below its kind's highest star, else null.
const M_Hero* ascendableKind(const M_HeroCache& hero);

/// Ascension::checkCondition with the target's kind and requirements and the compared
/// hero's kind (null when unknown) given.
bool accepts(const M_HeroCache& target, const M_Hero& targetKind,
             const std::vector<M_Ascension>& requirements, const M_HeroCache& compare,
             const M_Hero* compareKind);

}  // namespace ascension_rules
