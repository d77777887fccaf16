/*
 * Passes guild data on to the panels that show it, and switches the alliance screen's boxes and
 * dialogs. Showing the screen loads the tables still empty and then requests the guild. Replies
 * come in through the public methods, which forward them to nodeGuildInfo or to a hook in panels
 * and skip a target that is absent. The panels share m_curtGuild: a kick or a settings success
 * changes that record first and redraws afterwards, and the permission tests read the same record.
 */
#include "social/GuildUI.h"

#include <algorithm>
#include <utility>

#include "connection/LoadingManager.h"
#include "data/JSonConvert.h"
#include "data/TableError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "social/DialogGuildLog.h"
#include "social/GuildSendUtil.h"
#include "social/NodeGuildInfo.h"

GuildUI* GuildUI::instance = nullptr;

namespace {

// 0 stands for no known player, which isLeader rejects before it compares ids.
std::int64_t playerId() {
    return GameManager::instance ? GameManager::instance->m_User.uId : 0;
}

// Calls load only while the list is empty, so a filled table is kept for later showings, and one
// that came back empty is read again next time.
template <class Row, class Load>
void loadOnce(std::vector<Row>& rows, Load load) {
    if (rows.empty()) rows = load();
}

}  // namespace

void GuildUI::Awake() {
    // The first screen keeps the pointer. OnDestroy clears it only for its owner, so destroying a
    // second screen does not detach the first.
    if (!instance) instance = this;
}

void GuildUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GuildUI::OnEnable() {
    // The tables are read before the request goes out, so they are in place when the reply is
    // shown.
    loadConfiguration();
    GuildSendUtil::GoToGuild();
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicGuild();
}

void GuildUI::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
}

void GuildUI::loadConfiguration() {
    loadOnce(lstTextLog, [] { return JSonConvert::GetListTextLogGuild().list; });
    loadOnce(lstRequire, [] { return JSonConvert::GetConfigRequirementGuild().power; });
    loadOnce(lstLang, [] { return JSonConvert::GetConfigGuildLanguage().listLanguage; });
    loadOnce(guildLevelUp, [] { return JSonConvert::GetConfigGuild().guild; });
    loadOnce(lstContribute, [] { return JSonConvert::GetCongifContribute().list; });
    // A TableError here is logged and gives an empty list, so the screen still opens without gift
    // levels and the table is tried again at the next showing. The other loads have no such catch,
    // so their exceptions leave loadConfiguration.
    loadOnce(listGuildGift, [] {
        try {
            return JSonConvert::GetGuildGift();
        } catch (const TableError& error) {
            engine::log::error("guild gift levels: ", error.what());
            return std::vector<M_GiftGuild>();
        }
    });
}

void GuildUI::GoToGuild() {
    GuildSendUtil::GoToGuild();
}
void GuildUI::HideDialogGuildJoin() {
    GuildSendUtil::GoToGuild();
}
void GuildUI::GetGuiInfo() {
    GuildSendUtil::GetGuildInfo(0);
}
void GuildUI::GetListGuild() {
    GuildSendUtil::GetListGuild({});
}

// The boxes are compared by address, so the argument must be one of the three members itself, not
// a copy. The requested box is skipped while hiding, so one already shown is not switched off and
// on again.
void GuildUI::showBox(const engine::ObjRef<engine::GameObject>& box) {
    for (const auto* each : {&BoxCreateGuild, &BoxViewGuild, &BoxGuildInfo})
        if (each != &box) ui_build::setShown(*each, false);
    ui_build::setShown(box, true);
}

void GuildUI::ShowBoxCreateGuild() {
    showBox(BoxCreateGuild);
}
void GuildUI::ShowBoxViewGuild() {
    showBox(BoxViewGuild);
}
void GuildUI::ShowBoxGuildInfo() {
    showBox(BoxGuildInfo);
}
void GuildUI::OnShowListGuid() {
    ShowBoxCreateGuild();
}
void GuildUI::OnShowCanvasInfo() {
    ShowBoxGuildInfo();
}
void GuildUI::OnCreateGuild() {
    ui_build::setShown(dialogCreate, true);
}
void GuildUI::DisbleDialogCreate() {
    ui_build::setShown(dialogCreate, false);
}

void GuildUI::OnBack() {
    // Clearing isExist makes going back a two-step path: the first press returns from another
    // guild to the own one, the next leaves the screen.
    if (isExist) {
        ShowBoxGuildInfo();
        isExist = false;
        return;
    }
    if (UiManager::instance) UiManager::instance->showAlliance(false);
}

void GuildUI::GoToShop() {
    if (!UiManager::instance) return;
    UiManager::instance->showAlliance(false);
    UiManager::instance->showMyrtleShop(true);
}

void GuildUI::SetDataListGuild(const std::vector<M_Guild>& guilds) {
    if (panels.listGuild) panels.listGuild(guilds);
}

void GuildUI::SetDataGuildOrther(const M_Guild& guild) {
    if (panels.otherGuild) panels.otherGuild(guild);
}

void GuildUI::SetDataGuildInfo(const M_Guild& guild) {
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->SetData(guild);
}

void GuildUI::UpdateListGuildGift(const std::vector<M_GiftGuildBox>& gifts) {
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->UpdateListGuildGift(gifts);
}

// The kept request is cleared once applied, so a second success cannot write it again. The redraw
// calls carry no settings, so the record has to be updated before them. They run even when no
// request was kept.
void GuildUI::UpdateSettingGuild() {
    if (settingsSent) settingsSent->applyTo(m_curtGuild);
    settingsSent.reset();
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->UpdateSettingGuild();
    if (panels.adminSettings) panels.adminSettings();
}

void GuildUI::SetDataApplication(const std::vector<M_MemberInGuild>& applicants) {
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->UpdateUIMemberRequest(applicants);
}

void GuildUI::UpdateGuildManager() {
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->LoadDataMembers();
}

void GuildUI::RemoveALlGift() {
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->RemoveALlGift();
}

void GuildUI::UpdateCheckIn(const std::vector<M_ItemRes>& rewards) {
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->UpdateCheckIn(rewards);
}

void GuildUI::UpdateUIListGift(const std::string& hash, const M_ItemRes& shown,
                               std::int64_t bonusExp, const std::vector<M_ItemRes>& rewards) {
    if (NodeGuildInfo* info = nodeGuildInfo.get())
        info->UpdateUIListGift(hash, shown, bonusExp, rewards);
}

void GuildUI::PlayAnimBezier() {
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->PlayAnimBezier();
}

void GuildUI::updateMoney() {
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->UpdateMoney();
}

void GuildUI::SetRecordMess(const M_MessageChat& message) {
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->SetRecordMess(message);
}

void GuildUI::HandleKickFromGuild(std::int64_t player) {
    // A reference, so the erase below changes the current guild itself. An id that is not found
    // leaves the list as it was, and the redraw still follows.
    auto& members = m_curtGuild.members;
    const auto found = std::find_if(members.begin(), members.end(),
                                    [player](const M_MemberInGuild& m) { return m.id == player; });
    if (found != members.end()) members.erase(found);
    if (NodeGuildInfo* info = nodeGuildInfo.get()) info->UpdateListMember(m_curtGuild);
}

void GuildUI::ShowDialogGuildLog(const RootObjectLog& log) {
    // The dialog is switched on before it gets its data, so its day blocks are filled while it is
    // active.
    ui_build::setShown(dialogGuildLog, true);
    if (DialogGuildLog* dialog = guildLog.get()) dialog->SetData(log);
}

void GuildUI::ShowDialogConfirmUnlock(const M_CelestialBeast& beast) {
    // Officers are refused too, because isLeader compares the player with the master only.
    if (!isLeader()) {
        if (GameManager::instance) GameManager::instance->showNoti("S1007", false);
        return;
    }
    ui_build::setShown(dialogConfirmUnlock, true);
    if (panels.unlockConfirm) panels.unlockConfirm(beast);
}

void GuildUI::UpdateUIUnLock(const std::string& beastId) {
    if (panels.celestialUnlocked) panels.celestialUnlocked(beastId);
}

void GuildUI::UpdateGuildMoney(const std::string& contributionId) {
    if (panels.guildMoney) panels.guildMoney(contributionId);
}

// The pointer leads into lstContribute and holds until that list changes. loadConfiguration
// refills the list only while it is empty, so a later showing does not invalidate the pointer.
const ListContribute* GuildUI::GetContribution(const std::string& contributionId) const {
    const auto found =
        std::find_if(lstContribute.begin(), lstContribute.end(),
                     [&contributionId](const ListContribute& c) { return c.id == contributionId; });
    return found == lstContribute.end() ? nullptr : &*found;
}

void GuildUI::EnableDialogMemberInfo(const M_MemberInGuild& member) {
    if (GameManager::instance) GameManager::instance->ShowPlayerProfile(member.id, false);
}

// A log line becomes a message with only its time and logGuild set. With messages at times 5 and 9
// and log lines at 5 and 7, the result is message 5, log 5, log 7, message 9.
std::vector<M_MessageChat> GuildUI::mergeChat(const std::vector<M_LogGuild>& logs,
                                              std::vector<M_MessageChat> messages) {
    messages.reserve(messages.size() + logs.size());
    for (const M_LogGuild& line : logs) {
        M_MessageChat entry;
        entry.time = line.time;
        entry.logGuild = line;
        messages.push_back(std::move(entry));
    }
    // The sort must be stable: the log lines were appended last, and a plain sort could put one
    // before a message of the same time.
    std::stable_sort(
        messages.begin(), messages.end(),
        [](const M_MessageChat& a, const M_MessageChat& b) { return a.time < b.time; });
    return messages;
}

void GuildUI::LoadUIChat(const std::vector<M_LogGuild>& logs, std::vector<M_MessageChat> messages) {
    if (NodeGuildInfo* info = nodeGuildInfo.get())
        info->UpdateUIListChat(mergeChat(logs, std::move(messages)));
}

// The test against 0 keeps an unknown player from matching a record whose master is 0.
bool GuildUI::isLeader() {
    return instance && playerId() != 0 && instance->m_curtGuild.master == playerId();
}

bool GuildUI::isCoLeader() {
    return instance && instance->m_curtGuild.isOfficer(playerId());
}

// Takes the id as an argument, so it can test other members as well as the player. The master
// passes even if isOfficer does not count him, which isCoLeader does not ensure.
bool GuildUI::GetPermissionGuild(std::int64_t player) {
    if (!instance) return false;
    const M_Guild& guild = instance->m_curtGuild;
    return player == guild.master || guild.isOfficer(player);
}
