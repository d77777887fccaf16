#pragma once
// The common base of the skill-animation scripts: registers the script's shield effect for
// the fighter it sits on.

#include "battle/I_Hero.h"
#include "platform/core/Behaviour.h"

class A_Hero : public engine::Behaviour, public I_Hero {
public:
    /// Stores `shield` as PlayGame's shield of this fighter; with none only a warning.
    void Tanked(engine::GameObject* shield);
    using I_Hero::Tanked;
};
