#pragma once
// The raid screen's ranking lists: C_LstRankL the leaderboard rows, C_LstRankR the reward
// tiers. Rows come from a pool: rows in use are refilled by index, missing ones are taken from
// the free rows or made, the extra ones hidden and returned. Each list scrolls to its top when
// filled and when shown. Main thread only.

#include <string>
#include <vector>

#include "modes/M_DGReward.h"
#include "modes/M_RankL.h"
#include "modes/dark_gate/C_RankL.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/Pooling.h"

namespace engine {
class ScrollRect;
}

using Pooling_C_RankL = Pooling<C_RankL>;
using Pooling_C_RankR = Pooling<C_RankR>;

/// The parts both lists share: the scroll view, the rows' parent and their template.
class C_LstRankBase : public engine::Behaviour {
public:
    engine::ObjRef<engine::ScrollRect> sc;
    engine::ObjRef<engine::GameObject> content;
    std::string prb;

    void scrollToTop() const;

protected:
    void OnEnable() override;
};

class C_LstRankL : public C_LstRankBase {
public:
    Pooling_C_RankL PO;
    engine::Routine _set(std::vector<M_RankL> ranks);
};

class C_LstRankR : public C_LstRankBase {
public:
    Pooling_C_RankR PO;
    engine::Routine _set(std::vector<M_DGItem> tiers);
};
