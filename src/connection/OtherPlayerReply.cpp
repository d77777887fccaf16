#include "connection/OtherPlayerReply.h"

#include <charconv>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

std::optional<std::int64_t> decimalId(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<M_Friend> readOtherPlayer(const engine::ParamObject& params) {
    try {
        M_Friend player;
        player.name = params.getText("dName");
        player.avaid = params.getText("aid");
        player.campaign = params.getText("station");
        const std::string& id = params.getText("id");
        const auto uid = decimalId(id);
        DATA_FAIL_IF(!uid, std::nullopt, "other-player reply: id \"", id, "\" is not a player id");
        player.uid = *uid;
        player.sid = params.getInt("sid");
        player.power = params.getInt("power");
        player.frame = params.getInt("avatar_frame");
        player.guildName = params.getText("alliance");
        player.guildAvar = params.getText("gAvatar");
        player.status = params.getText("sText");
        player.level = params.getInt("level");
        player.gender = params.getShort("gender");
        player.isFriend = params.getBool("friend");
        const engine::ParamArray& heroes = params.getArray("p_heroes");
        for (std::size_t i = 0; i < heroes.size(); ++i) {
            const engine::ParamObject& hero = heroes.getObject(i);
            auto character = std::make_shared<M_Character>();
            character->id = hero.getText("id");
            character->type = C_Enum::CharacterType::Hero;
            character->level = hero.getShort("level");
            character->star = hero.getShort("star");
            character->hash = hero.getText("hashHero");
            player.lstCharacter.push_back(std::move(character));
        }
        // Completed from the configuration only once the whole reply has read.
        for (const auto& character : player.lstCharacter) character->UpdateConfig();
        return player;
    } catch (const engine::ParamReadError& error) {
        engine::log::error("other-player reply not shown: ", error.what());
        return std::nullopt;
    }
}
