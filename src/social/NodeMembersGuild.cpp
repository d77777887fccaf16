/*
 * Shows the members of a guild in recycled rows and acts on the buttons of those rows. _set orders
 * and stores the members and sets the item count; the list then has bindRow fill each row that
 * comes into view and choose its buttons from the viewer's office. m_listUIMembers maps a member
 * id to the row showing it, so bindRow and forgetRow must both run when a row changes member.
 * setRows has to come before _set, or there is no list to receive the count. Office actions pass
 * only the member's id to guild_offices, and Update watches for touches that close open boxes.
 */
#include "social/NodeMembersGuild.h"

#include <chrono>
#include <utility>

#include "connection/AvaPrf.h"
#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiRecyclingList.h"
#include "social/EmptySpaceTouch.h"
#include "social/GuildOffices.h"
#include "social/GuildUI.h"

namespace {

// In whole seconds since the Unix epoch, the unit member.time must share for the subtraction in
// SetData to work.
std::int64_t unixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// An empty optional leaves the button as it is; only a given true or false changes it.
void showButton(const engine::ObjRef<engine::Button>& button, std::optional<bool> shown) {
    if (shown) ui_build::setShown(button, *shown);
}

}  // namespace

// Without a GameManager no row counts as the player's own.
bool UserInGuild::isSelf() const {
    return GameManager::instance && GameManager::instance->m_User.uId == memberInfo.id;
}

void UserInGuild::SetData(const M_MemberInGuild& member) {
    memberInfo = member;
    // A recycled row may still have the box open from the member it showed before.
    closeBox();
    ui_build::setText(nameMemb, member.name);
    ui_build::setText(actPoint, C_Util::formatMoneyByText(member.power));
    // A time of -1 marks a member who is online. Any other value is when the member was last seen:
    // with now at 5000 and time at 1400, 3600 seconds go to the relative text.
    if (member.time == -1)
        TermText::show(time, "LB_Online");
    else {
        // The row may still carry the online term from an earlier member, so it is cleared before
        // plain text is set.
        TermText::clear(time);
        ui_build::setText(
            time, C_Util::CaculateRelativeTime(static_cast<double>(unixNow() - member.time)));
    }
    // The first matching office wins, so a member flagged both master and leader gets the master
    // badge. With no office the pointer stays null and the badge is hidden.
    const std::string* badge = member.isMaster    ? &sprMasters
                               : member.isViceroy ? &sprVice
                               : member.isLeader  ? &sprLeader
                                                  : nullptr;
    ui_build::setShown(flagMaster, badge != nullptr);
    if (badge) ui_build::trySprite(flagMaster, *badge);
    if (AvaPrf* face = avatar.get()) {
        face->setData(member.avarId);
        face->SetLevelGuild(member.level);
    }
}

// View and manage are set on every call, while the four buttons inside the box change only when
// the rules give them a value.
void UserInGuild::applyButtons(bool viewerIsMaster, bool viewerIsCoLeader) {
    const guild_offices::RowButtons shown =
        guild_offices::rowButtons(viewerIsMaster, viewerIsCoLeader, isSelf(), memberInfo);
    ui_build::setShown(btnView, shown.view);
    ui_build::setShown(btnManager, shown.manage);
    showButton(btnAdminView, shown.adminView);
    showButton(btnKick, shown.kick);
    showButton(btnPromote, shown.promote);
    showButton(btnDemote, shown.demote);
}

void UserInGuild::SetUIAdmin(bool viewerIsMaster, bool viewerIsCoLeader) {
    applyButtons(viewerIsMaster, viewerIsCoLeader);
}

void UserInGuild::SetUIDefault() {
    applyButtons(false, false);
}

void UserInGuild::OnTouchManager() {
    ui_build::setShown(BoxManager, true);
}

void UserInGuild::closeBox() {
    ui_build::setShown(BoxManager, false);
}

// Serves both the plain view button and the one inside the management box, so it closes the box in
// either case.
void UserInGuild::OnTouchView() {
    if (GuildUI::instance) GuildUI::instance->EnableDialogMemberInfo(memberInfo);
    closeBox();
}

// Leaves the badge and the list untouched; here, as in demote and kick, only the request is made
// and the box closed.
void UserInGuild::OnTouchPromote() {
    guild_offices::promote(memberInfo.id);
    closeBox();
}

void UserInGuild::OnTouchDemote() {
    guild_offices::demote(memberInfo.id);
    closeBox();
}

void UserInGuild::KickFromGuild() {
    guild_offices::kick(memberInfo.id);
    closeBox();
}

void NodeMembersGuild::OnEnable() {
    if (engine::ScrollRect* view = scroll.get()) view->setVerticalNormalizedPosition(1.0f);
}

void NodeMembersGuild::setRows(engine::RecyclingList& list) {
    rows_ = &list;
    ui_build::setTemplateRows(list, *this, &NodeMembersGuild::lstMembers,
                              &NodeMembersGuild::members_, &NodeMembersGuild::bindRow);
    // The map follows every move of the list at once, a scroll to the end included.
    list.setRowHidden(
        [self = engine::ObjRef<NodeMembersGuild>(this)](engine::GameObject& object, int) {
            NodeMembersGuild* tab = self.get();
            if (const auto* row = object.getComponent<UserInGuild>(); tab && row)
                tab->forgetRow(*row);
        });
}

void NodeMembersGuild::bindRow(UserInGuild& row, std::size_t index) {
    forgetRow(row);  // the same place may now hold another member
    const M_MemberInGuild& member = members_[index];
    row.SetData(member);
    // The viewer's office is read when the row is bound, so a later change reaches a row only when
    // it is bound again.
    const bool master = GuildUI::isLeader();
    const bool coLeader = GuildUI::isCoLeader();
    if (master || coLeader)
        row.SetUIAdmin(master, coLeader);
    else
        row.SetUIDefault();
    m_listUIMembers.insert_or_assign(member.id, engine::ObjRef<UserInGuild>(&row));
}

void NodeMembersGuild::forgetRow(const UserInGuild& row) {
    // By the member the row shows: the list's index may be of a list already changed.
    const auto shown = m_listUIMembers.find(row.memberInfo.id);
    // The row check matters when a member has moved: if row B now shows member 7 and row A, which
    // still holds 7, is hidden, the entry for B must stay.
    if (shown != m_listUIMembers.end() && shown->second.get() == &row) m_listUIMembers.erase(shown);
}

void NodeMembersGuild::showMembers() {
    if (engine::RecyclingList* list = rows_.get())
        list->setItemCount(static_cast<int>(members_.size()));
    ui_build::setShown(nodeNoResult, members_.empty());
}

// Sorting comes before storing because rows find their member by position in members_. The map is
// emptied before showMembers, which brings new entries through bindRow.
void NodeMembersGuild::_set(std::vector<M_MemberInGuild> members) {
    guild_offices::orderMembers(members);
    members_ = std::move(members);
    m_listUIMembers.clear();
    if (engine::ScrollRect* view = scroll.get()) view->setVerticalNormalizedPosition(1.0f);
    showMembers();
}

// An id that is not in the list removes nothing and leaves the rows alone. The scroll position is
// not reset, unlike in _set.
void NodeMembersGuild::UpdateMemberUI(std::int64_t memberId) {
    const auto gone = std::erase_if(
        members_, [memberId](const M_MemberInGuild& member) { return member.id == memberId; });
    if (gone > 0) showMembers();
}

void NodeMembersGuild::Update() {
    if (const auto began = empty_space_touch::beganThisFrame()) touchBegan(*began);
}

void NodeMembersGuild::touchBegan(engine::Vec2 screenPoint) {
    // Looks for an open box first, so the ray test is skipped when there is nothing to close. A
    // box inside an inactive row does not count as open.
    bool anyOpen = false;
    for (const auto& row : lstMembers)
        if (UserInGuild* shown = row.get(); shown && shown->BoxManager.get())
            anyOpen = anyOpen || shown->BoxManager->activeInHierarchy();
    // A touch on any collider (a box, a button) keeps every box open.
    if (!anyOpen || !empty_space_touch::hitsNoCollider(screenPoint)) return;
    for (const auto& row : lstMembers)
        if (UserInGuild* shown = row.get()) shown->closeBox();
}
