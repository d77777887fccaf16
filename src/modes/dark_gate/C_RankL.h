#pragma once
// The rows of the raid screen's rankings: C_RankL one player or alliance of a leaderboard,
// C_RankR one reward tier of a ranking. Each is filled by a routine that does all its work in
// its first step. Main thread only.

#include "modes/M_DGReward.h"
#include "modes/M_RankL.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

class C_LstItemReward;
class ItemEmblemGuild;
namespace engine {
class Image;
class Text;
}  // namespace engine

class C_RankL : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Expedition/RankL";

    engine::ObjRef<engine::Text> txtPower, txtName, txtRank, txtLevel;
    engine::ObjRef<ItemEmblemGuild> itemEmblemGuild;
    engine::ObjRef<engine::GameObject> flAvObj;
    engine::ObjRef<engine::Image> imgAv, imgFrame;
    engine::ObjRef<engine::GameObject> power, lvAl, totalDamage, totalDeath;
    engine::ObjRef<engine::Text> txtPoint, txtLevelAl;

    /// A record without an entry hides the row.
    engine::Routine _set(M_RankL rank);
    void fill(const M_RankL& rank);
};

class C_RankR : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Expedition/RankR";

    engine::ObjRef<engine::Text> number;
    engine::ObjRef<C_LstItemReward> lstItemReward;

    engine::Routine _set(M_DGItem tier);
    void fill(const M_DGItem& tier);
};

namespace rank_rows {

/// The term "Rank" + " " + rank, or + " 1000+" (solo, type 0) / " 100+" (alliance, type 1)
/// at or above the threshold; any other type gives the plain form.
std::string rankText(std::int32_t type, std::int32_t rank);

}  // namespace rank_rows
