#pragma once
// The end of a dark-gate fight, whatever its outcome: the event's art, the score (total damage
// in Dark Realm, kills in Endless Night), the fight's statistics and the event's challenge
// rewards in two rows. A second Show for the same event before leaving only replays the win
// sound. Main thread only.

#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/net/ParamObject.h"
#include "shell/C_Enum.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine
class BoxStatistical;
class C_LstItemReward;

class C_CompleteBR : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Battle/CompleteBR";
    static constexpr const char* kWinSound = "Sounds/Misc_UI/UI_sound/You_Win_05";
    static constexpr const char* kCandyId = "MON1022";
    static constexpr float kShowDelaySeconds = 1.0f;

    /// The challenge rewards split into the two rows.
    struct Rows {
        std::vector<M_ItemRes> top;
        std::vector<M_ItemRes> bottom;
    };

    engine::ObjRef<engine::Image> Bg, Sr;
    engine::ObjRef<engine::GameObject> totalDamage, totalDeath;
    engine::ObjRef<engine::Text> number;
    engine::ObjRef<C_LstItemReward> lstRewardTop, lstRewardBot;
    engine::ObjRef<BoxStatistical> NodeStatistical;
    C_Enum::ID_DarkGate idAc = C_Enum::ID_DarkGate::None;
    engine::RoutineHandle mecCompleteBR;

    void Show(const engine::ParamObject& end);
    /// The leave control: home, the scene-change listeners, and the event forgotten.
    void Exit();

    /// With the Christmas event the upper row starts with the candy and takes the challenge
    /// rewards 0 to 2, else 0 to 3; then the rest up to position 6 go below; from position 7 on
    /// even positions go up and odd ones down.
    static Rows splitRewards(const std::vector<M_ItemRes>& challenge, bool christmas,
                             std::int64_t candy);

    /// The panel's widget tree with every field bound, hidden (the template builder).
    static engine::GameObject* build(const engine::Template& source);

private:
    engine::Routine _Fill(engine::ParamObject end);
    void fillFor(C_Enum::ID_DarkGate event, const engine::ParamObject& end);
};
