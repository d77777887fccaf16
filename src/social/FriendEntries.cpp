/*
 * Turns the records of the friend replies into M_Friend values, field by field under the reply's
 * key names. readList walks the reply's "list" and hands each object to the reader passed in,
 * while readFriendInfo takes its fields from the reply itself and uses "list" for heroes. Nothing
 * is caught here, so a read that throws abandons the whole result.
 */
#include "social/FriendEntries.h"

#include <memory>

#include "data/ReplyLists.h"
#include "platform/net/ParamObject.h"

namespace friend_entries {

M_Friend readFriendEntry(const engine::ParamObject& entry) {
    M_Friend player;
    player.uid = entry.getLong("uid");
    player.name = entry.getText("name");
    player.level = entry.getInt("level");
    player.sid = entry.getInt("sid");
    player.power = entry.getInt("power");
    player.time = entry.getInt("ia");
    player.frame = entry.getInt("frame");
    player.receive = entry.getBool("receive");
    player.send = entry.getBool("send");
    player.campaign = entry.getText("campaign");
    player.avaid = entry.getText("avatar");
    player.gender = entry.getInt("gender");
    // Derived, not read: a time of 0 gives priority 0, and another value such as 300 gives 1.
    // FriendUI::sortFriends puts the lower priority first.
    player.priority = player.time == 0 ? 0 : 1;
    return player;
}

M_Friend readPlayerEntry(const engine::ParamObject& entry) {
    M_Friend player;
    player.uid = entry.getLong("uid");
    player.name = entry.getText("name");
    player.level = entry.getInt("level");
    player.power = entry.getInt("power");
    player.avaid = entry.getText("avatar");
    player.gender = entry.getInt("gender");
    player.frame = entry.getInt("frame");
    return player;
}

M_Friend readFriendInfo(const engine::ParamObject& reply) {
    M_Friend player;
    player.name = reply.getText("name");
    player.avaid = reply.getText("avatar");
    player.campaign = reply.getText("campaign");
    player.guildName = reply.getText("gName");
    player.guildAvar = reply.getText("gAvatar");
    player.status = reply.getText("status");
    player.uid = reply.getLong("uid");
    player.sid = reply.getInt("sid");
    player.power = reply.getInt("power");
    player.frame = reply.getInt("frame");
    player.level = reply.getInt("level");
    const engine::ParamArray& heroes = reply.getArray("list");
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const engine::ParamObject& hero = heroes.getObject(i);
        auto character = std::make_shared<M_Character>();
        character->id = hero.getText("id");
        // Set here for each hero, not taken from the entry.
        character->type = C_Enum::CharacterType::Hero;
        character->level = hero.getInt("level");
        character->star = hero.getInt("star");
        player.lstCharacter.push_back(std::move(character));
    }
    // Runs once id, type, level and star are filled in for every hero.
    for (const auto& character : player.lstCharacter) character->UpdateConfig();
    return player;
}

std::vector<M_Friend> readList(const engine::ParamObject& reply,
                               M_Friend (*read)(const engine::ParamObject&)) {
    std::vector<M_Friend> players;
    const engine::ParamArray& list = reply.getArray("list");
    // The reservation and the loop follow the count readCount returns, not the array's own size.
    const std::size_t count = reply_lists::readCount(list.size(), "player list");
    players.reserve(count);
    // If one entry throws, those read before it go with the local vector, so a caller never gets a
    // partly read list.
    for (std::size_t i = 0; i < count; ++i) players.push_back(read(list.getObject(i)));
    return players;
}

}  // namespace friend_entries
