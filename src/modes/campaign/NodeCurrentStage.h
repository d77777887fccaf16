#pragma once
// The player's marker on the chapter map: the station's name, its stars won and the
// player's avatar. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class AvaPrf;
struct M_Station;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class NodeCurrentStage : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> txtStage;
    engine::ObjRef<engine::GameObject> boxStar;
    engine::ObjRef<engine::Button> star1, star2, star3;
    engine::ObjRef<AvaPrf> avatarPref;
    std::int32_t curentPos = -1;  // the station the marker stands on

    /// Name, lit stars (none shown at 0) and the player's avatar, level and frame.
    void SetDataNode(const M_Station& station);
    void SetPosition(std::int32_t position);
};
