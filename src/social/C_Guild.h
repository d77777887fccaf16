#pragma once
// A ranking row of a player: power, name, rank, level, avatar and frame. Nothing in the client
// places one yet.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

struct M_RankL;
namespace engine {
class Image;
class Text;
}  // namespace engine

class C_Guild : public engine::Behaviour {
public:
    static constexpr const char* kAvatarFolder = "Sprites/Avatar/Av_profile";
    static constexpr const char* kFallbackAvatar = "Sprites/Avatar/Av_profile/stT1015";
    static constexpr const char* kFrameFolder = "Sprites/AvatarFrame";

    engine::ObjRef<engine::Text> txtPower, txtName, txtRank, txtLevel;
    engine::ObjRef<engine::Image> imgAv, imgFrame;

    void set(const M_RankL& entry);
};
