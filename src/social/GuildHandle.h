#pragma once
// Replies and pushes of the extension "guild" (25000 to 25016, pushes 25009 and 31006). Each
// handler logs the reply and reads its 16-bit "ec" (non-zero: the error toast, and it stops,
// but 25003 is silent and clears GuildUI::isExist on 180). Records, badges, the reward popup
// and the caches change whether or not the alliance screen exists; the screen itself is
// reached only through GuildUI::instance. Main thread only.

namespace engine {
class ParamObject;
}

class GuildHandle {
public:
    static void onMessage(const engine::ParamObject& params);

    static void handleGetListGuild(const engine::ParamObject& params);       // 25000
    static void handleGetListGuildGift(const engine::ParamObject& params);   // 25001
    static void handleCreateGuild(const engine::ParamObject& params);        // 25002
    static void handleGetGuildInfo(const engine::ParamObject& params);       // 25003
    static void handleLeaveGuild(const engine::ParamObject& params);         // 25004
    static void handleLogGuild(const engine::ParamObject& params);           // 25005
    static void handleCheckInGuild(const engine::ParamObject& params);       // 25006
    static void handleJoinGuild(const engine::ParamObject& params);          // 25007
    static void handleRequestAccept(const engine::ParamObject& params);      // 25008
    static void handleNotiUserJoinGuild(const engine::ParamObject& params);  // 25009
    static void handleGoToGuild(const engine::ParamObject& params);          // 25010
    static void handleSettingGuild(const engine::ParamObject& params);       // 25011
    static void handleClaimGiftGuild(const engine::ParamObject& params);     // 25012
    static void handleRemoveGift(const engine::ParamObject& params);         // 25013
    static void handleGetListRequest(const engine::ParamObject& params);     // 25014
    static void handleChangeOfficeGuild(const engine::ParamObject& params);  // 25015
    static void handleRemoveAllGift(const engine::ParamObject& params);      // 25016
    static void handleNotiLogGuild(const engine::ParamObject& params);       // 31006
    /// A contribution reply; no command number reaches it.
    static void handleContributeGuild(const engine::ParamObject& params);
};
