#pragma once
// One selectable hero cell of the cottage's lists: a hero tile, a button and the highlight
// shown while selected. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
}  // namespace engine
class C_HeroLH;

class HeroAvatar_InGrid : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/ZirariCottage/HeroGrid";

    bool isSelected = false;
    engine::ObjRef<engine::GameObject> BGChoose;
    engine::ObjRef<C_HeroLH> tile;
    engine::ObjRef<engine::Button> button;

    /// Flips the selection.
    void OnClick();
    void ChangeSelected();
    void ChangeUnSelected();

    static engine::GameObject* build();

private:
    void select(bool selected);
};
