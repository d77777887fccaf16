#pragma once
// A row of the arena's opponent popup: avatar, name, points, power and the play label
// ("FREE" while free attacks are left, else "x1"); its attack button asks for the battle
// setup of mode 6 against that opponent. Main thread only.

#include <functional>
#include <optional>

#include "modes/M_RankL.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}  // namespace engine
class AvaPrf;

class ItemArenaChallenge : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Arena/ItemArenaChallenge";

    std::optional<M_RankL> m_userFighting;
    std::function<void(const M_RankL&)> m_callback;

    engine::ObjRef<AvaPrf> avatar;
    engine::ObjRef<engine::Text> txtName, txtPoint, txtPower, txtPlay;

    void SetData(const M_RankL& record);
    void OnTouchAttack();
    /// The row's callback with its record (the avatar's touch).
    void OnClic();

private:
    void armAvatar();
};
