#include "devserver/ChatRelay.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace devserver {
namespace {

constexpr std::int32_t kPrivate = 3;

}  // namespace

engine::ParamArray ChatRelay::entriesOf(const std::vector<Message>& messages) {
    engine::ParamArray entries;
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        engine::ParamObject entry;
        entry.putLong("uid", message->author.id);
        entry.putText("name", message->author.name);
        entry.putText("mess", message->text);
        entry.putInt("time", message->time);
        entry.putInt("level", message->author.level);
        entry.putInt("frame", message->author.frame);
        entry.putText("aid", message->author.avatar);
        entries.addObject(std::move(entry));
    }
    return entries;
}

ChatRelay::Author ChatRelay::authorOf(const engine::ParamObject& record) {
    Author author;
    author.id = record.tryGetLong("uId").value_or(0);
    author.name = std::string(record.tryGetText("dName").value_or(""));
    author.avatar = std::string(record.tryGetText("aid").value_or(""));
    author.level = record.tryGetInt("level").value_or(0);
    author.frame = record.tryGetInt("avatar_frame").value_or(0);
    return author;
}

std::optional<ChatRelay::Delivery> ChatRelay::relay(const Author& author,
                                                    const engine::ParamObject& request,
                                                    std::int32_t time) {
    const auto receiver = request.tryGetLong("uid");
    const auto kind = request.tryGetInt("type");
    const auto text = request.tryGetText("mess");
    if (!receiver || !kind || !text || *kind < 0 || *kind > kPrivate) {
        engine::log::error("devserver: chat message without a long uid, a kind 0-3 and a text");
        return std::nullopt;
    }
    post(author, *kind, *receiver, std::string(*text), time);

    Delivery delivery;
    delivery.toEveryone = *kind != kPrivate;
    delivery.sender = author.id;
    delivery.receiver = *receiver;
    engine::ParamObject& push = delivery.push;
    push.putInt("cmdid", 31003);
    push.putShort("ec", 0);
    push.putLong("sender", author.id);
    push.putLong("receiver", *receiver);
    push.putInt("type", *kind);
    push.putText("name", author.name);
    push.putText("mess", std::string(*text));
    push.putInt("time", time);
    push.putInt("level", author.level);
    push.putInt("frame", author.frame);
    push.putText("aid", author.avatar);
    return delivery;
}

void ChatRelay::post(const Author& author, std::int32_t kind, std::int64_t receiver,
                     std::string text, std::int32_t time) {
    known_.insert_or_assign(author.id, author);
    Message message{author, std::move(text), time};
    if (kind == kPrivate)
        conversations_[{std::min(author.id, receiver), std::max(author.id, receiver)}].push_back(
            std::move(message));
    else
        publicChats_[kind].push_back(std::move(message));
}

engine::ParamObject ChatRelay::load(std::int64_t playerId) const {
    engine::ParamArray list;
    for (std::int32_t kind = 0; kind < kPrivate; ++kind) {
        const auto found = publicChats_.find(kind);
        if (kind == 2 && found == publicChats_.end()) continue;
        engine::ParamObject chat;
        chat.putInt("type", kind);
        chat.putArray(
            "mess", found == publicChats_.end() ? engine::ParamArray{} : entriesOf(found->second));
        list.addObject(std::move(chat));
    }
    for (const auto& [pair, messages] : conversations_) {
        if (pair.first != playerId && pair.second != playerId) continue;
        const std::int64_t partnerId = pair.first == playerId ? pair.second : pair.first;
        const auto partner = known_.find(partnerId);
        engine::ParamObject chat;
        chat.putInt("type", kPrivate);
        chat.putLong("receiver", partnerId);
        if (partner != known_.end()) {
            chat.putText("name", partner->second.name);
            chat.putText("aid", partner->second.avatar);
            chat.putInt("frame", partner->second.frame);
            chat.putInt("level", partner->second.level);
        }
        chat.putArray("mess", entriesOf(messages));
        list.addObject(std::move(chat));
    }
    engine::ParamObject reply;
    reply.putInt("cmdid", 31000);
    reply.putShort("ec", 0);
    reply.putArray("list", std::move(list));
    return reply;
}

}  // namespace devserver
