#pragma once
// One row of the avatar picker's frame list: the frame picture (none when missing) and the
// selection mark. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
}  // namespace engine

class FramePrf : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> frame;
    engine::ObjRef<engine::GameObject> choose;
    std::int32_t frameId = 0;

    /// Shows the frame; the mark shows exactly when it is the picker's choice.
    void setData(std::int32_t frameNumber);
    /// Chooses this frame in the picker.
    void onClick();

    static engine::GameObject* build(const engine::Template& source);
};
