#pragma once
// A tier row of the arena reward popup: "Rank N" or "Rank N-M" and the tier's reward tiles.
// Main thread only.

#include <string>

#include "modes/M_IArenaReward.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
class Text;
class Transform;
}  // namespace engine

class ItemArenaReward : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Arena/ItemArenaReward";

    engine::ObjRef<engine::Text> txtRank;
    engine::ObjRef<engine::Transform> content;
    const engine::Template* rewardPrf = nullptr;

    void SetData(const M_IArenaReward& tier);

    /// "Rank " + top[0], or "Rank " + top[0] + "-" + top[1]; empty for an empty top.
    static std::string rankText(const std::vector<int>& top);
};
