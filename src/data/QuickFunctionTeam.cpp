#include <algorithm>

#include "data/QuickFunction.h"

int QuickFunction::GetIdEffectTeam(const std::vector<std::string>& kinds) {
    std::vector<std::pair<std::string, int>> groups;  // in the order of first appearance
    for (const std::string& kind : kinds) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == kind; });
        if (group == groups.end()) {
            groups.emplace_back(kind, 1);
        } else {
            ++group->second;
        }
    }
    std::erase_if(groups, [](const auto& group) { return group.second < 2; });
    if (groups.empty()) return -1;
    const bool secondGroup = groups.size() >= 2;
    switch (groups.front().second) {
        case 2:
            return secondGroup && groups[1].second == 3 ? 1 : -1;
        case 3:
            return secondGroup && kinds.size() != 3 ? 1 : 0;
        case 4:
            return 2;
        case 5:
            return 3;
        default:
            return -1;
    }
}
