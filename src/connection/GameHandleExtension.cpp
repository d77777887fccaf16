/*
 * Routes each server reply to a feature's callback in two lookups: extension name to
 * ResponseHandler through the fixed table, then ResponseHandler to function pointer through a
 * registry shared by the whole program. Features fill the registry through registerHandler before
 * their replies arrive, and OnExtensionResponse joins both lookups and passes on the reply's
 * parameters.
 */
#include "connection/GameHandleExtension.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/net/GameClient.h"

namespace {

// The view points at a string literal, which lives as long as the program, so a route never
// dangles.
struct Route {
    std::string_view extension;
    ResponseHandler handler;
};

// The extensions that carry replies the client reads; "zone" and "push_notify" carry none.
constexpr Route kRoutes[] = {
    {"user", ResponseHandler::HandleUserInfo},       {"vip", ResponseHandler::HandleUserInfo},
    {"social", ResponseHandler::HandleUserInfo},     {"notify", ResponseHandler::NotiHandle},
    {"hero", ResponseHandler::HandleHeroInfo},       {"mage", ResponseHandler::MageHandle},
    {"celestial", ResponseHandler::HandleCelestial}, {"bag", ResponseHandler::BagHandle},
    {"fighting", ResponseHandler::FightingHandle},   {"campaign", ResponseHandler::HandleCampaign},
    {"adventure", ResponseHandler::HandleAdventure}, {"arena", ResponseHandler::ArenaHandle},
    {"tower", ResponseHandler::HandleTowerOfTime},   {"hunt", ResponseHandler::HandleMonsterHunt},
    {"mission", ResponseHandler::MissionHandle},     {"quest", ResponseHandler::QuestHandle},
    {"wol", ResponseHandler::MilestoneHandle},       {"dark_gate", ResponseHandler::DarkGateHandle},
    {"event", ResponseHandler::HandleEvent},         {"invite", ResponseHandler::HandleEvent},
    {"iap_store", ResponseHandler::IAPHandle},       {"store", ResponseHandler::ShopHandle},
    {"friend", ResponseHandler::FriendHandle},       {"guild", ResponseHandler::GuildHandle},
    {"chat", ResponseHandler::ChatHandle},           {"mail", ResponseHandler::MailHandle},
};

// Sized by Count, so Count must stay the last enumerator. Being a function-local static, the array
// is built on first use, and registration works even from another file's static initialiser. The
// empty braces start every slot at null, which means not registered.
std::array<GameHandleExtension::OnMessage, static_cast<std::size_t>(ResponseHandler::Count)>&
registry() {
    static std::array<GameHandleExtension::OnMessage,
                      static_cast<std::size_t>(ResponseHandler::Count)>
        handlers{};
    return handlers;
}

// The enumerator's value is the index: "event" and "invite" both give HandleEvent, so they share
// slot 16. The checked at() throws for Count itself instead of writing past the end.
GameHandleExtension::OnMessage& slot(ResponseHandler handler) {
    return registry().at(static_cast<std::size_t>(handler));
}

}  // namespace

// Compares whole strings, so "mail" finds MailHandle while "Mail" or "mail2" gives nullopt.
std::optional<ResponseHandler> GameHandleExtension::handlerFor(std::string_view extension) {
    const auto* found =
        std::find_if(std::begin(kRoutes), std::end(kRoutes),
                     [extension](const Route& route) { return route.extension == extension; });
    if (found == std::end(kRoutes)) return std::nullopt;
    return found->handler;
}

void GameHandleExtension::registerHandler(ResponseHandler handler, OnMessage onMessage) {
    slot(handler) = onMessage;
}

bool GameHandleExtension::isRegistered(ResponseHandler handler) {
    return slot(handler) != nullptr;
}

void GameHandleExtension::clearHandlers() {
    registry().fill(nullptr);
}

void GameHandleExtension::OnExtensionResponse(const engine::GameEvent& event) {
    ENGINE_LOG_DEV("reply from extension ", engine::log::outside(event.cmd));
    const auto handler = handlerFor(event.cmd);
    if (!handler) return;
    // The pointer is copied out first, so a handler that changes its own registration while
    // running does not disturb this call.
    const OnMessage onMessage = slot(*handler);
    DATA_FAIL_IF_VOID(!onMessage, "reply of extension \"", event.cmd, "\" (cmdid ",
                      event.params.tryGetInt("cmdid").value_or(-1),
                      ") dropped: its handler is not registered");
    onMessage(event.params);
}
