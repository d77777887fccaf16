/*
 * Splits a guild's avatar id into a pattern id and a symbol id and puts the matching sprites on
 * the emblem images. Text from outside passes through split or partsOrDefault first, and the
 * resulting ids then reach setSprite through the SetData methods.
 */
#include "social/ItemEmblemGuild.h"

#include "data/QuickFunction.h"
#include "platform/ui/Image.h"
#include "shell/UiBuild.h"

namespace guild_emblem {

// Parts after the second are dropped: "pat3_sym5_x" gives "pat3" and "sym5". "pat3_" still counts
// as two parts, with an empty symbol.
std::optional<std::pair<std::string, std::string>> split(std::string_view avatarId) {
    const std::size_t first = avatarId.find('_');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view rest = avatarId.substr(first + 1);
    const std::string_view symbol = rest.substr(0, rest.find('_'));
    return std::pair{std::string(avatarId.substr(0, first)), std::string(symbol)};
}

std::pair<std::string, std::string> partsOrDefault(std::string_view avatarId) {
    auto parts = split(avatarId);
    // One bad part replaces both, so a default is never mixed with a given id.
    const bool plain = parts && QuickFunction::pathWithId(kFolder, parts->first) &&
                       QuickFunction::pathWithId(kFolder, parts->second);
    if (!plain) return {kDefaultPattern, kDefaultSymbol};
    return std::move(*parts);
}

bool setSprite(const engine::ObjRef<engine::Image>& image, std::string_view id) {
    engine::Image* target = image.get();
    if (!target) return false;
    // Cleared first, so a rejected id can't leave the previous emblem showing.
    target->setSprite({});
    return ui_build::trySpriteWithId(image, kFolder, id);
}

}  // namespace guild_emblem

void ItemEmblemGuild::SetData(std::string_view patternId, std::string_view symbolId) {
    guild_emblem::setSprite(imgPattern, patternId);
    guild_emblem::setSprite(imgSymbol, symbolId);
}

void ItemPattern::SetData(std::string_view patternId) {
    guild_emblem::setSprite(imgPattern, patternId);
}

void ItemSymbol::SetData(std::string_view symbolId) {
    guild_emblem::setSprite(imgSymbol, symbolId);
}
