#include "battle/EffectRandom.h"

engine::Random& effectRandom() {
    static engine::Random random;
    return random;
}
