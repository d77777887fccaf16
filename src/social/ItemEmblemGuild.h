#pragma once
// Guild emblems: a pattern with a symbol on it, each the sprite "Sprites/Guild/Emblem/" + id.
// ItemEmblemGuild draws both layers; ItemPattern and ItemSymbol are the single-layer cells of
// the create and update dialogs' carousels. Ids come from outside (a guild's "aid"), so a path
// is made only from a plain name; any other id leaves the image without a sprite.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
}

namespace guild_emblem {

inline constexpr const char* kFolder = "Sprites/Guild/Emblem";
inline constexpr const char* kDefaultPattern = "pat0";
inline constexpr const char* kDefaultSymbol = "sym0";

/// The first two parts of an avatar id split at "_"; none with fewer than two parts.
std::optional<std::pair<std::string, std::string>> split(std::string_view avatarId);
/// As split, with "pat0" and "sym0" for an id of fewer than two parts or a part that is not
/// a plain name (the info panel's and rank lists' fallback).
std::pair<std::string, std::string> partsOrDefault(std::string_view avatarId);
/// Sets the image to the emblem sprite of the id; false (no sprite) when the id is not a plain
/// name or has no sprite.
bool setSprite(const engine::ObjRef<engine::Image>& image, std::string_view id);

}  // namespace guild_emblem

class ItemEmblemGuild : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> imgPattern, imgSymbol;
    void SetData(std::string_view patternId, std::string_view symbolId);
};

class ItemPattern : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> imgPattern;
    void SetData(std::string_view patternId);
};

class ItemSymbol : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> imgSymbol;
    void SetData(std::string_view symbolId);
};
