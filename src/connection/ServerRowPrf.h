#pragma once
// What the two server-row kinds of the server-switch panel share: the server's name, the
// newest-server marker, the current-server marker and the character block (avatar, frame,
// name, level). Tapping a row asks the panel to confirm that server.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
struct M_ServerInGame;

class ServerRowPrf : public engine::Behaviour {
public:
    static constexpr const char* kAvatarFolder = "Sprites/Avatar/Av_profile";
    static constexpr const char* kAvatarFallback = "Sprites/Avatar/Av_profile/stT1015";
    static constexpr const char* kFrameFolder = "Sprites/AvatarFrame";

    engine::ObjRef<engine::GameObject> newSvNoti;
    engine::ObjRef<engine::GameObject> userNode;
    engine::ObjRef<engine::GameObject> status;
    engine::ObjRef<engine::Image> userAva;
    engine::ObjRef<engine::Image> avaFrame;
    engine::ObjRef<engine::Text> SvName;
    engine::ObjRef<engine::Text> userName;
    engine::ObjRef<engine::Text> userLV;
    std::int32_t SvId = 0;

    /// Asks the panel to confirm this row's server.
    void onClick();

    /// The avatar sprite of a hero id, or the fallback avatar when it has none.
    static std::string avatarSprite(const std::string& avatarId);

protected:
    /// Fills the row for server `number`; `character` null hides the character block.
    /// `markCurrentAlways`: the current-server marker is set also without a character.
    void show(std::int32_t number, std::int32_t totalSv, const M_ServerInGame* character,
              bool markCurrentAlways);
};
