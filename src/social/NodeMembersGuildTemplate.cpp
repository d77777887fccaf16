// The member tab's widget trees: the tab's recycling list inside the info panel's member box
// and one member row with its management box.

#include "connection/AvaPrf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/world/BoxCollider2D.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiRecyclingList.h"
#include "social/GuildUI.h"
#include "social/GuildViewBuild.h"
#include "social/NodeGuildInfo.h"
#include "social/NodeMembersGuild.h"

namespace {

using namespace ui_build;

constexpr engine::Color kRowFace{0.18f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color kBoxFace{0.1f, 0.1f, 0.16f, 0.98f};

// Makes a term button that calls one method of the row. The handler keeps an ObjRef to the row and
// checks it at each press, so a press after the reference has become null does nothing.
template <class Method>
engine::Button* action(engine::Transform* parent, const char* name, const Placement& place,
                       const char* term, UserInGuild* row, Method method) {
    engine::Button* pressed = termButton(parent, name, place, term);
    // Solid, so a touch on it keeps the open management boxes open.
    pressed->gameObject()->addComponent<engine::BoxCollider2D>()->setSize(place.size);
    const engine::ObjRef<UserInGuild> self(row);
    pressed->onClick().add([self, method] {
        if (UserInGuild* shown = self.get()) (shown->*method)();
    });
    return pressed;
}

// Builds one member row in the state an ordinary viewer expects, with the management box and its
// opening button hidden. SetData and applyButtons later fill the widgets stored here, so a new
// button needs a field in UserInGuild and a line in applyButtons as well.
engine::GameObject* buildRow(const engine::Template&) {
    engine::GameObject* root = sizedRoot("UserInGuild", {700, 96});
    root->addComponent<engine::Image>()->setColor(kRowFace);
    auto* row = root->addComponent<UserInGuild>();
    row->avatar = guild_view::avatarCell(root->transform(), {0, 0.5f}, {50, 0}, 80);
    row->flagMaster = picture(root->transform(), "flagMaster", at({0, 0.5f}, {110, 24}, {30, 30}));
    engine::Text* name =
        label(root->transform(), "nameMemb", at({0, 0.5f}, {250, 18}, {240, 34}), 24);
    name->setAlignment(engine::TextAnchor::MiddleLeft);
    // Member names are shown as typed, with any markup left as plain characters.
    name->setSupportRichText(false);
    row->nameMemb = name;
    row->actPoint = label(root->transform(), "actPoint", at({0, 0.5f}, {250, -20}, {240, 30}), 20);
    row->time = label(root->transform(), "time", at({0, 0.5f}, {460, 0}, {160, 30}), 20);
    row->btnView = action(root->transform(), "btnView", at({1, 0.5f}, {-60, 0}, {100, 50}),
                          "LB_View", row, &UserInGuild::OnTouchView);
    // Takes the same place and size as btnView, so the two would overlap if a row showed both at
    // once.
    row->btnManager = action(root->transform(), "btnManager", at({1, 0.5f}, {-60, 0}, {100, 50}),
                             "LB_Manage", row, &UserInGuild::OnTouchManager);
    engine::Image* box =
        panel(root->transform(), "BoxManager", at({1, 0.5f}, {-280, 0}, {420, 80}), kBoxFace);
    row->BoxManager = box->gameObject();
    // Covers the whole panel, so a touch in the gaps between the buttons also counts as inside the
    // box and does not close it. The size must follow the panel's 420 by 80.
    box->gameObject()->addComponent<engine::BoxCollider2D>()->setSize({420, 80});
    engine::Transform* inBox = box->transform();
    // The four buttons are 100 wide and stand 105 apart, at 55, 160, 265 and 370, which leaves a
    // gap of 5 between neighbours. A fifth at 475 would fall outside the 420 wide panel.
    row->btnAdminView = action(inBox, "btnAdminView", at({0, 0.5f}, {55, 0}, {100, 56}), "LB_View",
                               row, &UserInGuild::OnTouchView);
    row->btnPromote = action(inBox, "btnPromote", at({0, 0.5f}, {160, 0}, {100, 56}), "LB_Promote",
                             row, &UserInGuild::OnTouchPromote);
    row->btnDemote = action(inBox, "btnDemote", at({0, 0.5f}, {265, 0}, {100, 56}), "LB_Demote",
                            row, &UserInGuild::OnTouchDemote);
    row->btnKick = action(inBox, "btnKick", at({0, 0.5f}, {370, 0}, {100, 56}), "LB_Kick", row,
                          &UserInGuild::KickFromGuild);
    box->gameObject()->setActive(false);
    row->btnManager->gameObject()->setActive(false);
    return root;
}

}  // namespace

// Creates the tab's component and its list once per box; later calls return the same component,
// with its members and rows intact.
NodeMembersGuild* NodeMembersGuild::attach(engine::GameObject& box) {
    if (auto* existing = box.getComponent<NodeMembersGuild>()) return existing;
    auto* node = box.addComponent<NodeMembersGuild>();
    engine::RecyclingList* rows =
        recyclingList(box.transform(), "ScrollMembers", {{0, 0}, {1, 1}, {0, 0}, {-20, -20}});
    // The scroll view is on the same object as the recycling list, so the tab can reset the
    // position through one and set the count through the other.
    engine::ScrollRect* list = rows->gameObject()->getComponent<engine::ScrollRect>();
    node->scroll = list;
    node->content = contentOf(*list);
    // Relies on registerFeature having added the builder under kRow before the first attach.
    node->rowTemplate = engine::Templates::find(kRow);
    // Must be done before the node is returned, because the members hook calls _set on it straight
    // away.
    node->setRows(*rows);
    engine::Text* none = label(box.transform(), "nodeNoResult", centred({500, 50}), 26);
    TermText::show(none, "LB_NoResult");
    // Hidden until showMembers finds the member list empty, so the message does not appear before
    // any members have arrived.
    none->gameObject()->setActive(false);
    node->nodeNoResult = none->gameObject();
    return node;
}

// Installs the row builder and the hook that receives the guild's members. The hook looks up the
// screen on each call, so registration does not depend on one being open.
void NodeMembersGuild::registerFeature() {
    engine::Templates::add(kRow, &buildRow);
    GuildUI::panels.members = [](const std::vector<M_MemberInGuild>& members) {
        GuildUI* screen = GuildUI::instance;
        NodeGuildInfo* info = screen ? screen->nodeGuildInfo.get() : nullptr;
        engine::GameObject* box = info ? info->BoxRightMembers.get() : nullptr;
        // If the screen, its info panel or the member box is absent, the members are dropped.
        // Otherwise _set gets its own copy, which it can sort without touching the caller's
        // vector.
        if (box) attach(*box)->_set(members);
    };
}
