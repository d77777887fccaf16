/*
 * Fills the guild list box and the other-guild box from guild data and turns taps into requests or
 * screen changes. NodeListGuild::SetData builds a fresh ItemGuildPrefab row per guild; a tap on a
 * row goes back through its parent link to ShowGuildInfo, which asks for that guild by id.
 * DialogJoinGuild::SetDataGuild fills the other box with its MemberInGuild rows and keeps the
 * guild, so that OnJoinGuild can send its id later. Both boxes read the player's own guild state
 * from the shared GuildUI::instance, which may be null.
 */
#include "social/NodeListGuild.h"

#include <algorithm>

#include "connection/AvaPrf.h"
#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "social/GuildOffices.h"
#include "social/GuildSendUtil.h"
#include "social/GuildUI.h"
#include "social/ItemEmblemGuild.h"

namespace {

std::string term(std::string_view key) {
    return GameManager::Translate(key);
}

// Collects the Row components of the parent's direct children, in child order. Children flagged
// for destruction are skipped, because they can still hang under the parent after a rebuild. The
// pointers are borrowed from the scene, so they must not be kept past the next rebuild.
template <class Row>
std::vector<Row*> liveRows(const engine::ObjRef<engine::GameObject>& parent) {
    std::vector<Row*> rows;
    const engine::GameObject* holder = parent.get();
    if (!holder) return rows;
    for (engine::Transform* child : holder->transform()->children())
        if (!child->gameObject()->isDestroyFlagged())
            if (Row* row = child->gameObject()->getComponent<Row>()) rows.push_back(row);
    return rows;
}

// Without a guild screen this answers false. A true result therefore also proves that
// GuildUI::instance is set, which OnBack relies on.
bool playerHasGuild() {
    return GuildUI::instance && GuildUI::instance->isExistGuild;
}

}  // namespace

std::string guild_list::rowType(const std::string& verif) {
    if (verif == "0") return term("LB_type") + ": " + term("ANY_ONE_MAY_JOIN");
    if (verif == "1") return term("LB_type") + ": " + term("REQUIRES_APPROVAL");
    return {};
}

std::string guild_list::languageName(const std::string& languageId) {
    const GuildLanguage* row = ItemGuildPrefab::GetLanguage(languageId);
    return row ? row->name : languageId;
}

std::string guild_list::memberLine(std::int64_t count, std::int64_t max) {
    return term("tt_member") + " <color=#008883>" + std::to_string(count) + "/" +
           std::to_string(max) + "</color>";
}

void guild_list::showEmblem(const engine::ObjRef<ItemEmblemGuild>& emblem,
                            const std::string& avarId) {
    ItemEmblemGuild* shown = emblem.get();
    if (!shown) return;
    // The text splits at the first underscore, and a third part is cut off: "3_7" gives "3" and
    // "7", and "3_7_9" has its next underscore at 3, so the second part is 3 - 1 - 1 = 1 character
    // long, again "7". Without an underscore the emblem is hidden and keeps its old data.
    const std::size_t split = avarId.find('_');
    shown->gameObject()->setActive(split != std::string::npos);
    if (split == std::string::npos) return;
    const std::string_view id(avarId);
    const std::size_t next = id.find('_', split + 1);
    shown->SetData(id.substr(0, split),
                   id.substr(split + 1, next == std::string_view::npos ? std::string_view::npos
                                                                       : next - split - 1));
}

// The result points into GuildUI's lstLang, so use it at once and don't store it: a change to that
// list can leave it dangling. Null means no screen or no row with this id.
const GuildLanguage* ItemGuildPrefab::GetLanguage(const std::string& languageId) {
    if (!GuildUI::instance) return nullptr;
    const auto& languages = GuildUI::instance->lstLang;
    const auto found = std::find_if(languages.begin(), languages.end(),
                                    [&](const GuildLanguage& row) { return row.id == languageId; });
    return found == languages.end() ? nullptr : &*found;
}

// The first list wins; a later call changes nothing while that list is still alive.
void ItemGuildPrefab::SetDelegate(NodeListGuild* list) {
    if (!parent.get()) parent = list;
}

void ItemGuildPrefab::SetData(const M_Guild& guild) {
    guild_list::showEmblem(itemLogo, guild.avarId);
    ui_build::setText(guildName, guild.name);
    ui_build::setText(leader, term("LB_Leader") + ": " + guild.guildMaster);
    ui_build::setText(giftLevel, term("LB_gift_level") + ": " + std::to_string(guild.levelGift));
    ui_build::setText(language, term("Language") + ": " + guild_list::languageName(guild.language));
    ui_build::setText(power,
                      term("Required_Power") + ": " + C_Util::formatMoneyByText(guild.reqPow));
    ui_build::setText(member, guild_list::memberLine(guild.member, guild.max));
    // For a verif other than "0" or "1" the line is empty and the type text stays as it was.
    if (std::string line = guild_list::rowType(guild.verif); !line.empty())
        ui_build::setText(type, std::move(line));
    // The row keeps its own copy, because the tap comes long after the caller's vector may be
    // gone.
    dtGuild = guild;
}

void ItemGuildPrefab::OnTouchGuild() {
    if (NodeListGuild* list = parent.get()) list->ShowGuildInfo(dtGuild);
}

void NodeListGuild::OnEnable() {
    const bool hasGuild = playerHasGuild();
    ui_build::setShown(noteCreateGuild, !hasGuild);
    ui_build::setShown(btnCreate, !hasGuild);
}

void NodeListGuild::SetData(const std::vector<M_Guild>& guilds) {
    // Old rows go before the empty check, so an empty result clears the box and leaves just the
    // no-result note.
    QuickFunction::removeAllChildren(boxContent.get());
    ui_build::setShown(boxNoresult, guilds.empty());
    engine::GameObject* parent = boxContent.get();
    if (guilds.empty() || !parent || !itemGuidPrefab) return;
    for (const M_Guild& guild : guilds) {
        engine::GameObject* made = engine::Instantiate(itemGuidPrefab, parent->transform());
        ItemGuildPrefab* row = made ? made->getComponent<ItemGuildPrefab>() : nullptr;
        // A template that can't be made, or lacks the component, costs its own row and not the
        // rest of the list.
        if (!row) continue;
        row->SetDelegate(this);
        row->SetData(guild);
    }
}

void NodeListGuild::ShowGuildInfo(const M_Guild& guild) {
    GuildSendUtil::GetGuildInfo(guild.id);
}

void NodeListGuild::OnTouchSearch() {
    GuildSendUtil::GetListGuild(inputSearch.get() ? inputSearch->text() : std::string());
}

void NodeListGuild::OnTouchRefresh() {
    if (engine::InputField* field = inputSearch.get()) field->setText("");
    // The rows go at once, before the reply to the unfiltered request arrives through SetData.
    QuickFunction::removeAllChildren(boxContent.get());
    GuildSendUtil::GetListGuild({});
}

void NodeListGuild::OnTouchCreateGuild() {
    if (GuildUI::instance) GuildUI::instance->OnCreateGuild();
}

// A player with a guild returns to the guild's info canvas; one without has no such page, so the
// whole alliance screen closes.
void NodeListGuild::OnBack() {
    if (playerHasGuild()) {
        GuildUI::instance->OnShowCanvasInfo();
        return;
    }
    if (UiManager::instance) UiManager::instance->showAlliance(false);
}

std::vector<ItemGuildPrefab*> NodeListGuild::shownRows() const {
    return liveRows<ItemGuildPrefab>(boxContent);
}

void MemberInGuild::SetData(const M_MemberInGuild& member, std::int32_t number) {
    m_mem = member;
    ui_build::setText(txtStt, std::to_string(number));
    ui_build::setText(nameMemb, member.name);
    const std::string office = guild_offices::officeTerm(member);
    // The text is switched on or off on both paths, so a member without an office shows no
    // leftover title.
    ui_build::setShown(txtOffice, !office.empty());
    if (!office.empty()) ui_build::setText(txtOffice, term(office));
    ui_build::setText(txtPower, C_Util::formatMoneyByText(member.power));
    if (AvaPrf* face = avatar.get()) {
        face->setData(member.avarId);
        face->SetLevelGuild(member.level);
    }
}

void MemberInGuild::OnTouchViewInfo() {
    if (GuildUI::instance) GuildUI::instance->EnableDialogMemberInfo(m_mem);
}

void DialogJoinGuild::OnEnable() {
    ui_build::setShown(btnJoin, !playerHasGuild());
}

void DialogJoinGuild::SetDataGuild(const M_Guild& shown) {
    ui_build::setText(txtGiftLevel, term("LB_gift_level") + ": " + std::to_string(shown.levelGift));
    ui_build::setText(txtLeader, term("LB_Leader") + ": " + shown.guildMaster);
    ui_build::setText(guildName, shown.name);
    ui_build::setText(requirePower, term("Required_Power") + ": " +
                                        C_Util::formatNumberDot(static_cast<double>(shown.reqPow)));
    // The count comes from the member list received with this guild, not from its member field,
    // which the list rows use.
    ui_build::setText(txtMembers, guild_list::memberLine(
                                      static_cast<std::int64_t>(shown.members.size()), shown.max));
    ui_build::setText(txtLanguage, term("Language") + ": " + shown.language);
    ui_build::setText(noteGuild, shown.notice);
    ui_build::setText(typeVerify,
                      term("LB_type") + ": " +
                          term(shown.verif == "0" ? "ANY_ONE_MAY_JOIN" : "REQUIRES_APPROVAL"));
    guild_list::showEmblem(itemEmblem, shown.avarId);
    QuickFunction::removeAllChildren(nodeContent.get());
    if (engine::GameObject* parent = nodeContent.get(); parent && memberInGuild) {
        std::int32_t number = 0;
        for (const M_MemberInGuild& member : shown.members) {
            engine::GameObject* made = engine::Instantiate(memberInGuild, parent->transform());
            // The number goes up only when a row was made, so the numbering runs 1, 2, 3 without
            // gaps.
            if (MemberInGuild* row = made ? made->getComponent<MemberInGuild>() : nullptr)
                row->SetData(member, ++number);
        }
    }
    guild = shown;
    // Opens the gate in OnJoinGuild: before the first guild is shown there is no id to send.
    hasGuild = true;
}

void DialogJoinGuild::OnJoinGuild() {
    if (hasGuild) GuildSendUtil::RequestJoinGuild(guild.id);
}

void DialogJoinGuild::onBack() {
    if (GuildUI::instance) GuildUI::instance->ShowBoxCreateGuild();
}

std::vector<MemberInGuild*> DialogJoinGuild::shownMembers() const {
    return liveRows<MemberInGuild>(nodeContent);
}
