#include "battle/ObjectTeamBonus.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

/// The kingdoms that more than one hero shares, with their counts, in order of first sight.
std::vector<std::pair<std::string, int>> sharedGroups(std::span<const std::string> kingdoms) {
    std::vector<std::pair<std::string, int>> groups;
    for (const std::string& kingdom : kingdoms) {
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& group) { return group.first == kingdom; });
        if (found == groups.end())
            groups.emplace_back(kingdom, 1);
        else
            ++found->second;
    }
    std::erase_if(groups, [](const auto& group) { return group.second < 2; });
    return groups;
}

}  // namespace

int ObjectTeamBonus::GetIdEffectTeam(std::span<const std::string> kingdoms) {
    const auto groups = sharedGroups(kingdoms);
    if (groups.size() != 1 && groups.size() != 2) return kNone;
    const bool second = groups.size() == 2;
    switch (groups.front().second) {
        case 2:
            return second && groups[1].second == 3 ? kThreeAndTwo : kNone;
        case 3:
            return kingdoms.size() == 3 || !second ? kThree : kThreeAndTwo;
        case 4:
            return kFour;
        case 5:
            return kFive;
        default:
            return kNone;
    }
}
