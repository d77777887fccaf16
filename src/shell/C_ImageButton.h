#pragma once
// An image button shaped by its sprite: from Start the image on this object takes touches only
// where its pixels' alpha is at least `alpha`.

#include "platform/core/Behaviour.h"

class C_ImageButton : public engine::Behaviour {
public:
    /// 0 to 1.
    float alpha = 0.5f;

    void OnClick();

protected:
    void Start() override;
};
