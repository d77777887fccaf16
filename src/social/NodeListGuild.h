#pragma once
// The guild list box (search, refresh, create, one row per guild) and the other-guild box (its
// details, its members and the join button). Names, the master's name and the notice come from
// other players and show as plain text. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_Guild.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Template;
class Text;
}  // namespace engine
class AvaPrf;
class ItemEmblemGuild;
class NodeListGuild;
struct GuildLanguage;

namespace guild_list {
/// "LB_type: ANY_ONE_MAY_JOIN" for "0", "…REQUIRES_APPROVAL" for "1"; empty for other values.
std::string rowType(const std::string& verif);
/// The language line's name: the table's name, or the id itself without a row.
std::string languageName(const std::string& languageId);
/// " <color=#008883>count/max</color>" after the term "tt_member".
std::string memberLine(std::int64_t count, std::int64_t max);
/// Shows the emblem of "pattern_symbol"; hidden without two parts.
void showEmblem(const engine::ObjRef<ItemEmblemGuild>& emblem, const std::string& avarId);
}  // namespace guild_list

class ItemGuildPrefab : public engine::Behaviour {
public:
    M_Guild dtGuild;
    engine::ObjRef<NodeListGuild> parent;
    engine::ObjRef<engine::Text> guildName, leader, giftLevel, language, power, member, type;
    engine::ObjRef<ItemEmblemGuild> itemLogo;

    void SetDelegate(NodeListGuild* list);
    void SetData(const M_Guild& guild);
    void OnTouchGuild();
    static const GuildLanguage* GetLanguage(const std::string& languageId);
};

class NodeListGuild : public engine::Behaviour {
public:
    static constexpr const char* kRow = "Prefabs/Guild/ItemGuildPrefab";

    engine::ObjRef<engine::InputField> inputSearch;
    engine::ObjRef<engine::GameObject> boxContent, boxNoresult, noteCreateGuild;
    engine::ObjRef<engine::Button> btnCreate;
    const engine::Template* itemGuidPrefab = nullptr;

    void SetData(const std::vector<M_Guild>& guilds);
    void ShowGuildInfo(const M_Guild& guild);
    void OnTouchSearch();
    void OnTouchRefresh();
    void OnTouchCreateGuild();
    void OnBack();
    /// The rows on screen, in order.
    std::vector<ItemGuildPrefab*> shownRows() const;

protected:
    void OnEnable() override;
};

/// One member row of another guild.
class MemberInGuild : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> txtStt, nameMemb, txtPower, txtOffice;
    engine::ObjRef<AvaPrf> avatar;
    M_MemberInGuild m_mem;

    void SetData(const M_MemberInGuild& member, std::int32_t number);
    void OnTouchViewInfo();
};

class DialogJoinGuild : public engine::Behaviour {
public:
    static constexpr const char* kMemberRow = "Prefabs/Guild/MemberInGuild";

    M_Guild guild;
    bool hasGuild = false;
    engine::ObjRef<engine::Button> btnJoin;
    engine::ObjRef<engine::Text> guildName, txtLeader, txtGiftLevel, requirePower, txtMembers,
        txtLanguage, noteGuild, typeVerify;
    engine::ObjRef<ItemEmblemGuild> itemEmblem;
    engine::ObjRef<engine::GameObject> nodeContent;
    const engine::Template* memberInGuild = nullptr;

    void SetDataGuild(const M_Guild& shown);
    void OnJoinGuild();
    void onBack();
    std::vector<MemberInGuild*> shownMembers() const;

    /// The row templates, the two boxes' views and the guild screen's hooks.
    static void registerFeature();

protected:
    void OnEnable() override;
};
