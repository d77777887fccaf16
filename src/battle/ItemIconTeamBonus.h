#pragma once
// The team bonus icon: up to five pieces, three for three of a kingdom, four for four, five
// for five, and five with blue upper pieces for three plus two; nothing for no bonus.
// Main thread only.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
}

class ItemIconTeamBonus : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> botLeft, botRight, mid;
    engine::ObjRef<engine::Image> topLeft, topRight;
    std::string whiteLeft, whiteRight;  // upper pieces for every id but three-and-two
    std::string blueLeft, blueRight;    // upper pieces for three-and-two

    /// Shows the pieces of a bonus id (ObjectTeamBonus ids; any other shows none).
    void SetData(int id);

    /// An icon with its pieces bound, under `parent` (the icon's layout is this builder's).
    static ItemIconTeamBonus* create(engine::Transform* parent, const char* name);
};
