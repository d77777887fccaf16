#include "social/FriendHandle.h"

#include <memory>
#include <optional>

#include "connection/CmdDefine.h"
#include "connection/LoadingManager.h"
#include "connection/PlayerProfile.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "social/M_Friend.h"

namespace {

/// The friend-info reply read whole: a key of another kind or a hero that is not an object
/// gives nothing (logged).
std::optional<M_Friend> readFriendInfo(const engine::ParamObject& params) {
    try {
        M_Friend player;
        player.name = params.getText("name");
        player.avaid = params.getText("avatar");
        player.campaign = params.getText("campaign");
        player.guildName = params.getText("gName");
        player.guildAvar = params.getText("gAvatar");
        player.status = params.getText("status");
        player.uid = params.getLong("uid");
        player.sid = params.getInt("sid");
        player.power = params.getInt("power");
        player.frame = params.getInt("frame");
        player.level = params.getInt("level");
        const engine::ParamArray& heroes = params.getArray("list");
        for (std::size_t i = 0; i < heroes.size(); ++i) {
            const engine::ParamObject& hero = heroes.getObject(i);
            auto character = std::make_shared<M_Character>();
            character->id = hero.getText("id");
            character->type = C_Enum::CharacterType::Hero;
            character->level = hero.getInt("level");
            character->star = hero.getInt("star");
            player.lstCharacter.push_back(std::move(character));
        }
        for (const auto& character : player.lstCharacter) character->UpdateConfig();
        return player;
    } catch (const engine::ParamReadError& error) {
        engine::log::error("friend info reply not shown: ", error.what());
        return std::nullopt;
    }
}

}  // namespace

void FriendHandle::onMessage(const engine::ParamObject& params) {
    try {
        if (params.getInt(CmdDefine::CMDID) == CmdDefine::FRIEND_INFO) handleFriendInfo(params);
    } catch (const engine::ParamReadError& error) {
        engine::log::error("friend reply: ", error.what());
    }
}

void FriendHandle::handleFriendInfo(const engine::ParamObject& params) {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    const std::int16_t code = params.getShort("ec");
    if (code != 0) {
        if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
        return;
    }
    const std::optional<M_Friend> player = readFriendInfo(params);
    if (player && PlayerProfile::Instance) PlayerProfile::Instance->SetDataPlayer(*player);
}
