#pragma once
// The overlay of one pass reward icon: a lock while not reached, grey once claimed, and the
// icon's glow while it can be claimed. Sits on the icon's object (with its rewardPrf).

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
}

class Item_DungeonPrefScript : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> ImageLocked;
    std::string Grey_material = "Grey";
    engine::ObjRef<engine::Image> Avatar;

    void UpdateUI(bool received, bool unlocked);
};
