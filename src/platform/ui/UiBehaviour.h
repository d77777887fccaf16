#pragma once
// The base of every UI component. While any exists, the UI's frame work (screen-space canvas
// sizing, the layout rebuild, the draw-order walk) is registered at frame step 12.

#include "platform/core/Behaviour.h"

namespace engine {

class RectTransform;

class UiBehaviour : public Behaviour {
public:
    ~UiBehaviour() override;
    UiBehaviour(const UiBehaviour&) = delete;
    UiBehaviour& operator=(const UiBehaviour&) = delete;

    /// The owner's RectTransform, or null when the object was made with a plain Transform.
    RectTransform* rectTransform() const;

protected:
    UiBehaviour();
};

}  // namespace engine
