#pragma once
// A fighter's skill-animation script, on the same object as its view (C_Hero). Each hero or
// monster template carries one; it composes its animations from the timed skill steps and
// lands them on the current targets through their hit reactions.

#include <cstdint>

namespace engine {
class GameObject;
}

class I_Hero {
public:
    virtual ~I_Hero() = default;
    /// True when none of its animations runs (a new script starts true).
    virtual bool IsPlay() = 0;
    /// Starts animation 2 (basic attack), 3 or 4 (skills) or 5 (ultimate); 6 and 7 do nothing.
    virtual void Play(std::int32_t anim) = 0;
    /// The fighter shields an ally: the script registers its shield effect.
    virtual void Tanked() = 0;
};
