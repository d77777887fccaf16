#pragma once
// The own guild's member tab: the members (online first, then by time since seen) live in the
// list and a few recycled rows show the ones in view, each with its office badge and, for
// officers, a management box with view, promote, demote and kick (a row shown for another
// member closes its box). The client only hides buttons; the server decides every change. A
// touch that begins outside every open management box closes them (one ray test per touch).
// Main thread only.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Vector.h"
#include "social/M_MemberInGuild.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RecyclingList;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class AvaPrf;

class UserInGuild : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> nameMemb, actPoint, time;
    std::string sprMasters = "Sprites/Guild/flag_master";
    std::string sprVice = "Sprites/Guild/flag_vice";
    std::string sprLeader = "Sprites/Guild/flag_leader";
    engine::ObjRef<engine::Image> flagMaster;
    engine::ObjRef<engine::Button> btnView, btnManager, btnAdminView, btnPromote, btnDemote,
        btnKick;
    engine::ObjRef<AvaPrf> avatar;
    engine::ObjRef<engine::GameObject> BoxManager;
    M_MemberInGuild memberInfo;

    void SetData(const M_MemberInGuild& member);
    /// The rows' buttons for an officer viewer (master and/or co-leader).
    void SetUIAdmin(bool viewerIsMaster, bool viewerIsCoLeader);
    void SetUIDefault();
    void OnTouchManager();
    void OnTouchView();
    void OnTouchPromote();
    void OnTouchDemote();
    void KickFromGuild();
    /// The row's member is a viceroy or a leader.
    bool isLeader() const { return memberInfo.isViceroy || memberInfo.isLeader; }
    void closeBox();

private:
    bool isSelf() const;
    void applyButtons(bool viewerIsMaster, bool viewerIsCoLeader);
};

class NodeMembersGuild : public engine::Behaviour {
public:
    static constexpr const char* kRow = "Prefabs/Guild/UserInGuild";

    engine::ObjRef<engine::ScrollRect> scroll;
    engine::ObjRef<engine::GameObject> content;
    const engine::Template* rowTemplate = nullptr;
    engine::ObjRef<engine::GameObject> nodeNoResult;
    /// The row objects made so far (the rows in view, recycled as the list scrolls).
    std::vector<engine::ObjRef<UserInGuild>> lstMembers;
    /// The rows in view by the id of the member each shows.
    std::map<std::int64_t, engine::ObjRef<UserInGuild>> m_listUIMembers;

    /// Keeps the members in order and shows them from the top.
    void _set(std::vector<M_MemberInGuild> members);
    /// Drops one member from the list (left or kicked).
    void UpdateMemberUI(std::int64_t memberId);
    /// The members in list order.
    const std::vector<M_MemberInGuild>& members() const { return members_; }
    /// Gives the tab its recycling rows (the row template, once).
    void setRows(engine::RecyclingList& list);

    /// The row template and the members hook of the guild screen.
    static void registerFeature();
    /// The tab's view inside `box` (once; later calls return it).
    static NodeMembersGuild* attach(engine::GameObject& box);
    /// A touch that began at this screen point on empty space closes every open box.
    void touchBegan(engine::Vec2 screenPoint);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void bindRow(UserInGuild& row, std::size_t index);
    /// Shows the members again from the first row in view.
    void showMembers();
    /// Drops a row that stopped showing its member from m_listUIMembers.
    void forgetRow(const UserInGuild& row);

    std::vector<M_MemberInGuild> members_;
    engine::ObjRef<engine::RecyclingList> rows_;
};
