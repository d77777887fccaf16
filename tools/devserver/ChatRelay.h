#pragma once
// The chat relay of the local server: a sent message (chat 31004) becomes the push 31003 with
// the sender's record, for every client (kinds 0 to 2) or for the two parties (kind 3), and a
// chat load (31000) answers with the messages relayed so far: kinds 0 and 1 always, kind 2
// once it has a message, and the loader's private conversations, each newest first (the
// client reverses them), beginning with the scenario's messages. Used only when the scenario
// scripts nothing for the command.
// Not thread-safe: the socket server's I/O thread owns it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/ParamObject.h"

namespace devserver {

class ChatRelay {
public:
    /// A logged-in player, from the player record of its login.
    struct Author {
        std::int64_t id = 0;
        std::string name;
        std::string avatar;
        std::int32_t level = 0;
        std::int32_t frame = 0;
    };
    struct Delivery {
        engine::ParamObject push;
        bool toEveryone = true;
        std::int64_t sender = 0;
        std::int64_t receiver = 0;
    };

    static Author authorOf(const engine::ParamObject& playerRecord);

    /// The push for a 31004 request; nullopt (logged) for a request without its keys.
    std::optional<Delivery> relay(const Author& author, const engine::ParamObject& request,
                                  std::int32_t time);
    /// Keeps a message as if relayed, without delivering it: what others wrote before.
    void post(const Author& author, std::int32_t kind, std::int64_t receiver, std::string text,
              std::int32_t time);
    /// The 31000 reply for a player.
    engine::ParamObject load(std::int64_t playerId) const;

private:
    struct Message {
        Author author;
        std::string text;
        std::int32_t time = 0;
    };
    using Pair = std::pair<std::int64_t, std::int64_t>;  // lower id first

    /// Message entries of a load reply, newest first.
    static engine::ParamArray entriesOf(const std::vector<Message>& messages);

    std::map<std::int32_t, std::vector<Message>> publicChats_;
    std::map<Pair, std::vector<Message>> conversations_;
    std::map<std::int64_t, Author> known_;  // the latest record of every author
};

}  // namespace devserver
