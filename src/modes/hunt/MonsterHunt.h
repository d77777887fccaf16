#pragma once
// The monster hunt: up to five monsters chosen by the server, with the health each has left
// and the rewards for beating them, and the begin button that opens the battle setup in hunt
// mode for 22 energy. Each showing asks the server for the hunt again (32002) through the
// repeat guard. The static instance is set when a screen object is created. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class ParamObject;
class Template;
class Transform;
}  // namespace engine
class M_Character;

class MonsterHunt : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/MonsterHunt";
    static constexpr const char* kNoticeId = "treasure_hunt";
    static constexpr std::int32_t kEnergyCost = 22;
    static constexpr std::size_t kPositions = 5;
    static constexpr float kPrizeScale = 0.9f;
    static MonsterHunt* instance;

    engine::ObjRef<engine::Transform> content;
    const engine::Template* prizePrf = nullptr;
    engine::ObjRef<engine::GameObject> energyPopup;
    std::array<engine::ObjRef<engine::Transform>, kPositions> CreepArray;

    /// Fills the monsters, the enemy team and the rewards from the 32002 reply.
    void setData(const engine::ParamObject& params);
    void BeginHunt();
    void onBackBtn();
    /// Empties the five positions.
    void ResetUI();
    void UpdateUI() {}

    /// A monster of the reply: health left in percent becomes points of 10000, clamped to
    /// 0-100 percent (not-a-number as 0) and cut toward zero.
    static std::shared_ptr<M_Character> monsterFrom(const engine::ParamObject& entry);
    static std::int32_t healthPoints(float percent);

    static engine::GameObject* build();
    static void registerTemplates();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void showMonster(const M_Character& monster, std::size_t position);
};
