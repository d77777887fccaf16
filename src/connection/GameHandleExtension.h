#pragma once
// The reply dispatcher: every extension reply goes, by its exact extension name, to the
// response handler of its feature, which switches on "cmdid". The table of names is fixed
// here; each feature registers its handler from its folder's start-up list:
//   GameHandleExtension::registerHandler(ResponseHandler::FriendHandle, &FriendHandle::onMessage);
// A reply whose handler is not registered yet is logged and dropped; a name outside the table
// ("zone", "push_notify" among them) is ignored. Handlers run inside the frame's event pump.

#include <cstdint>
#include <optional>
#include <string_view>

#include "connection/HandleExtension.h"

namespace engine {
class ParamObject;
}

/// The features' response handlers; several extensions may share one.
enum class ResponseHandler : std::uint8_t {
    HandleUserInfo,  // "user", "vip", "social"
    NotiHandle,
    HandleHeroInfo,
    MageHandle,
    HandleCelestial,
    BagHandle,
    FightingHandle,
    HandleCampaign,
    HandleAdventure,
    ArenaHandle,
    HandleTowerOfTime,
    HandleMonsterHunt,
    MissionHandle,
    QuestHandle,
    MilestoneHandle,
    DarkGateHandle,
    HandleEvent,  // "event", "invite"
    IAPHandle,
    ShopHandle,
    FriendHandle,
    GuildHandle,
    ChatHandle,
    MailHandle,
    Count
};

class GameHandleExtension : public HandleExtension {
public:
    using OnMessage = void (*)(const engine::ParamObject& params);

    using HandleExtension::HandleExtension;

    void OnExtensionResponse(const engine::GameEvent& event) override;

    /// The handler that takes replies of this extension name (exact, case-sensitive), or
    /// nullopt for a name without one.
    static std::optional<ResponseHandler> handlerFor(std::string_view extension);

    /// Replaces the handler's registration; null unregisters it.
    static void registerHandler(ResponseHandler handler, OnMessage onMessage);
    static bool isRegistered(ResponseHandler handler);
    /// Forgets every registration (tests).
    static void clearHandlers();
};
