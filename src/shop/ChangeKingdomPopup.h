#pragma once
// The tavern's kingdom popup: one box per kingdom offered (status 1 is left out), rebuilt at
// every opening, and the next kingdom's name. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
class Text;
}  // namespace engine
class TavernScene;

class ChangeKingdomPopup : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/ChangeKingdomPopup";

    engine::ObjRef<engine::GameObject> content;
    const char* kingdomBoxPrf = "Prefabs/KingdomBox";
    engine::ObjRef<engine::Text> nextKingdom;

    void fill(TavernScene& tavern);
};
