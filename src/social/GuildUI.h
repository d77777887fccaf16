#pragma once
// The alliance screen "Scenes/Alliance" (screen 11): the hub of the guild panels. It holds the
// guild configuration tables, the player's current guild and three exclusive boxes: the guild
// list, another guild's details and the own guild (NodeGuildInfo). Every guild reply reaches a
// panel only through `instance`, so a reply that comes while the screen does not exist changes
// nothing on screen. `instance` is set at creation and cleared when the screen is destroyed.
//
// Panels built elsewhere (guild list, other guild, members, gifts, applications, settings
// dialog, celestial page) attach through `panels`; a call whose hook is empty does nothing.
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/GuildSettingsRequest.h"
#include "social/ListGuildLanguage.h"
#include "social/M_Contribution.h"
#include "social/M_GiftGuild.h"
#include "social/M_GiftGuildBox.h"
#include "social/M_Guild.h"
#include "social/M_LogGuild.h"
#include "social/ObjectTextLog.h"
#include "social/RequirementGuild.h"
#include "social/RootGuild.h"
#include "social/chat/M_MessageChat.h"

class DialogGuildLog;
class NodeGuildInfo;
struct M_CelestialBeast;

class GuildUI : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/Alliance";
    static GuildUI* instance;

    /// What the panels of other files offer the screen; each filled when its panel lands.
    struct Panels {
        std::function<void(const std::vector<M_Guild>&)> listGuild;  // NodeListGuild.SetData
        std::function<void(const M_Guild&)> otherGuild;              // DialogJoinGuild.SetDataGuild
        std::function<void(const std::vector<M_MemberInGuild>&)> members;  // NodeMembersGuild._set
        std::function<void(const std::vector<M_GiftGuildBox>&)> gifts;     // NodeListGuildGift._set
        /// NodeListGuildGift.UpdateUIList (hash, shown item, bonus gift experience).
        std::function<void(const std::string&, const M_ItemRes&, std::int64_t)> giftOpened;
        std::function<void()> removeOpenedGifts;  // NodeListGuildGift.UpdateUIRemoveAllGift
        std::function<void(const std::vector<M_MemberInGuild>&)> applications;
        std::function<void()> updateSettings;  // DialogUpdateGuild.UpdateUIDialog
        std::function<void()> adminSettings;   // DialogGuildAdmin, after a 25011 success
        std::function<void(const M_CelestialBeast&)> unlockConfirm;
        std::function<void(const std::string&)> celestialUnlocked;  // NodeCelestial
        std::function<void(const std::string&)> guildMoney;         // NodeCelestial
    };
    static inline Panels panels;

    engine::ObjRef<engine::GameObject> BoxCreateGuild, BoxViewGuild, BoxGuildInfo;
    engine::ObjRef<engine::GameObject> dialogCreate, dialogGuildLog, dialogConfirmUnlock;
    engine::ObjRef<engine::GameObject> CanvasCelestial;
    engine::ObjRef<NodeGuildInfo> nodeGuildInfo;
    engine::ObjRef<DialogGuildLog> guildLog;

    /// The player's guild; an empty record when the player has none.
    M_Guild m_curtGuild;
    bool isExistGuild = false;
    /// Set by the other-guild box; OnBack returns to the own guild while it is set.
    bool isExist = false;
    std::vector<TextLog> lstTextLog;
    std::vector<Power> lstRequire;
    std::vector<GuildLanguage> lstLang;
    std::vector<GuildUpLevel> guildLevelUp;
    std::vector<M_GiftGuild> listGuildGift;
    /// Loaded at the first showing.
    std::vector<ListContribute> lstContribute;
    /// The 25011 request waiting for its reply.
    std::optional<GuildSettingsRequest> settingsSent;

    // Requests.
    void GoToGuild();
    void HideDialogGuildJoin();
    void GetGuiInfo();
    void GetListGuild();

    // Boxes and dialogs.
    void ShowBoxCreateGuild();
    void ShowBoxViewGuild();
    void ShowBoxGuildInfo();
    void OnShowListGuid();
    void OnShowCanvasInfo();
    void OnCreateGuild();
    void DisbleDialogCreate();
    void OnBack();
    void GoToShop();

    // What the replies hand over.
    void SetDataListGuild(const std::vector<M_Guild>& guilds);
    void SetDataGuildOrther(const M_Guild& guild);
    void SetDataGuildInfo(const M_Guild& guild);
    void UpdateListGuildGift(const std::vector<M_GiftGuildBox>& gifts);
    /// A 25011 success: the sent settings go into the record, then the panels redraw.
    void UpdateSettingGuild();
    void SetDataApplication(const std::vector<M_MemberInGuild>& applicants);
    void UpdateGuildManager();
    void RemoveALlGift();
    void UpdateCheckIn(const std::vector<M_ItemRes>& rewards);
    void UpdateUIListGift(const std::string& hash, const M_ItemRes& shown, std::int64_t bonusExp,
                          const std::vector<M_ItemRes>& rewards);
    void PlayAnimBezier();
    void updateMoney();
    void SetRecordMess(const M_MessageChat& message);
    /// Removes the first member with this id, then redraws the member list.
    void HandleKickFromGuild(std::int64_t playerId);
    void ShowDialogGuildLog(const RootObjectLog& log);
    /// The unlock confirmation for the master; anyone else gets the toast "S1007".
    void ShowDialogConfirmUnlock(const M_CelestialBeast& beast);
    void UpdateUIUnLock(const std::string& beastId);
    void UpdateGuildMoney(const std::string& contributionId);
    /// The first contribution kind with this id; null when none.
    const ListContribute* GetContribution(const std::string& contributionId) const;
    void EnableDialogMemberInfo(const M_MemberInGuild& member);
    /// Log lines become messages after the messages, then a stable sort by time.
    void LoadUIChat(const std::vector<M_LogGuild>& logs, std::vector<M_MessageChat> messages);
    /// The merged list the chat panel is given: messages first at equal times.
    static std::vector<M_MessageChat> mergeChat(const std::vector<M_LogGuild>& logs,
                                                std::vector<M_MessageChat> messages);

    // Permission tests on the current guild (false without the screen).
    /// The player is the master.
    static bool isLeader();
    /// The player is a viceroy or a leader.
    static bool isCoLeader();
    /// That player holds an office.
    static bool GetPermissionGuild(std::int64_t playerId);

    /// Reads the configuration tables still empty (each showing).
    void loadConfiguration();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void showBox(const engine::ObjRef<engine::GameObject>& box);
};
