#pragma once
// Fits a skeletal UI graphic to its rectangle at authoring time: when its settings are edited,
// the container's scale becomes (rect width / width, rect height / height, 0). Nothing happens
// at run time.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class RectTransform;
}

class ScaleSpineUI : public engine::Behaviour {
public:
    engine::ObjRef<engine::RectTransform> Container;
    int width = 1;
    int height = 1;

    /// The editor's hook, called when a field is edited.
    void OnValidate();

protected:
    void Awake() override;
};
