#pragma once
// Whether a list holds enough qualifying heroes for a hero's next star, for every hero of the
// list at the cost of one pass over it: the list's heroes counted by (kind id, star) and by
// (kingdom, star). A hero passing several requirements counts once for each. `available`
// answers for a hero that is itself in the list (its own entry never counts); `remove` keeps
// the counts in step when a hero leaves the list.
// The keys view the heroes' kind ids and their kinds' kingdoms: the records and the hero
// kinds must outlive the counts and keep their ids. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "heroes/M_Ascension.h"
#include "heroes/M_HeroCache.h"

class AscensionCounts {
public:
    explicit AscensionCounts(const std::vector<std::shared_ptr<M_HeroCache>>& list);

    /// Whether the counted list makes that hero of it available for ascension.
    bool available(const M_HeroCache& hero) const;
    /// The hero has left the counted list.
    void remove(const M_HeroCache& hero);

private:
    using Key = std::pair<std::string_view, std::int32_t>;
    std::int32_t countFor(const M_Ascension& requirement, const M_HeroCache& hero,
                          std::string_view kingdom) const;
    static std::int32_t countIn(const std::map<Key, std::int32_t, std::less<>>& counts,
                                std::string_view name, std::int32_t star);
    void change(const M_HeroCache& hero, std::int32_t by);

    std::map<Key, std::int32_t, std::less<>> byKind_;
    std::map<Key, std::int32_t, std::less<>> byKingdom_;
};
