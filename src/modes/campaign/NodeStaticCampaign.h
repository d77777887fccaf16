#pragma once
// The campaign map's fixed corner: the idle-loot chest, whose art follows the idle time it
// counts each frame, the idle-loot box, the fast-reward button and the loot fly-out.
// `instance` is the last one created. Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class Bezier;
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class NodeStaticCampaign : public engine::Behaviour {
public:
    static NodeStaticCampaign* instance;

    engine::ObjRef<engine::GameObject> AFKPopUp;
    engine::ObjRef<engine::GameObject> fastRewardPopUp;
    engine::ObjRef<Bezier> bezierNode;
    engine::ObjRef<engine::Animator> afkBox;  // triggers "0h", "2h", "4h", "8h"
    bool is_anim = false;                     // loot is pending: a claim plays the fly-out
    std::vector<engine::ObjRef<engine::GameObject>> lstBezierPrf;

    void openAkfbox(std::int32_t time, std::int32_t area, std::int32_t station,
                    const std::vector<M_ItemRes>& listReward, std::int32_t time_max);
    void HandleAfk();
    void FastRewardBtn();
    void GetAfk();              // adventure 26000
    void sendrequestAFKInfo();  // adventure 26004
    void playBezier();
    /// Keeps a reward icon's flight object until the node hides; `posType` is its slot (0 to 4).
    void setBezierObj(engine::GameObject* prf, std::int32_t posType);

    /// The trigger the chest shows now ("" before the first frame).
    std::string_view shownTrigger() const { return shownTrigger_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnDisable() override;

private:
    void checkAfkTime(std::int32_t seconds);

    std::string_view shownTrigger_;
};
