#pragma once
// The quest screen's rules that need no widgets: the points bar, the texts, the reward
// objects of a step or chest, and the go-to table of the row keywords.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/RewardConditions.h"
#include "data/M_ItemRes.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace quest_rules {

/// Points bar of the daily tab for a point total: 10 fills 0.1, up to 80 p/100 + 0.005,
/// above 80 0.8 + (p - 80) / 10 * 0.05.
float dailyBarFill(int points);
/// Points bar of the weekly tab: 10 fills 0.1, any other total p/100 + 0.005.
float weeklyBarFill(int points);

/// The text with its first "[<digits>]" replaced by `by`; unchanged without one.
std::string replaceFirstBracket(const std::string& text, std::string_view by);

/// Whole hours (two digits at least, not wrapped), minutes and rounded seconds: "55:33:20".
std::string weeklyClock(double seconds);

/// The reward objects drawn on a row or in a chest's box: money, special items, fragments and
/// other resources as id-and-amount, heroes completed from the configuration, equipment as an
/// owned record of that kind; gems and unknown kinds left out.
RewardConditions::RewardList rewardObjects(const std::vector<M_ItemRes>& rewards);

/// One tile per object from `tile` in `container` (emptied first): equipment in the quest
/// look when `questForm`. With `tappable` a tile opens the item information.
void makeRewardTiles(engine::Transform* container, const engine::Template* tile,
                     const RewardConditions::RewardList& objects, bool questForm, bool tappable);

/// Keywords the go button of a daily (`weekly` false) or weekly row follows.
enum class GoBase { None, Home, Adventure };
struct GoTarget {
    GoBase base = GoBase::None;
    /// What opens after the base switch; "" for nothing more.
    std::string_view opens;
};
GoTarget goTarget(std::string_view keyword, bool weekly);

/// Hides the five screens a go leaves, switches the base and opens the keyword's screen; a
/// keyword with no target changes nothing.
void goToScene(std::string_view keyword, bool weekly);

/// Switches one red-dot badge.
void setBadge(bool on, std::string id);

}  // namespace quest_rules
