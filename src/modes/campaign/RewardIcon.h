#pragma once
// Fills a reward icon by the kind of its id: a hero shows its avatar (from its
// configuration), equipment its tile, anything else its id and amount.

class rewardPrf;
class M_ItemRes;

namespace RewardIcon {

void fill(rewardPrf& icon, const M_ItemRes& reward);

}  // namespace RewardIcon
