#pragma once
// The tavern's element popup: one box per element, rebuilt at every opening, and the next
// element's name. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
class Text;
}  // namespace engine
class TavernScene;

class ChangeElementPopup : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/ChangeElementPopup";

    engine::ObjRef<engine::GameObject> content;
    const char* elementBoxPrf = "Prefabs/ElementBox";
    engine::ObjRef<engine::Text> nextElement;

    void fill(TavernScene& tavern);
};
