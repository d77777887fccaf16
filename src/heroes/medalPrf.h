#pragma once
// The star medal: the medal image by star, the star icon in the star's colour placed up or
// down by star, and the rarity label. Stars 0 to 10; another star is logged and shows nothing.
// Main thread only.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine

class medalPrf : public engine::Behaviour {
public:
    static constexpr std::array<int, 11> star2medal = {1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1};
    static constexpr std::array<int, 11> star2color = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    static constexpr const char* kMedalSprite = "Sprites/medal/m";
    static constexpr const char* kStarSprite = "Sprites/medal/dl_";

    engine::ObjRef<engine::Image> medal;
    engine::ObjRef<engine::Image> starIcon;
    engine::ObjRef<engine::Text> starName;

    void setData(std::int32_t star, bool show);

    static engine::GameObject* build(const engine::Template& source);
};
