// The guild list's and the other-guild box's widget trees: a guild row, another guild's member
// row, and the views added to the alliance screen's list and other-guild boxes.

#include "connection/AvaPrf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "social/GuildTemplates.h"
#include "social/GuildUI.h"
#include "social/GuildViewBuild.h"
#include "social/ItemEmblemGuild.h"
#include "social/NodeListGuild.h"

namespace {

using namespace ui_build;

// Shared by both row builders below, so guild rows and member rows keep the same background.
constexpr engine::Color kRowFace{0.18f, 0.2f, 0.3f, 1.0f};

// The click handler holds an ObjRef and looks the target up at each tap, not when it is bound.
// When the reference yields null the tap does nothing, so a handler left on a button never calls a
// method on a missing object.
template <class Target, class Method>
void bindTap(engine::Button* button, Target* target, Method method) {
    const engine::ObjRef<Target> self(target);
    button->onClick().add([self, method] {
        if (Target* shown = self.get()) (shown->*method)();
    });
}

// Rich text is off unless the caller asks for it, so markup typed into a guild, leader or member
// name shows as plain characters. The member count labels of the guild row and the join dialog
// pass true.
engine::Text* plain(engine::Transform* parent, const char* name, const Placement& where, int size,
                    bool rich = false) {
    engine::Text* text = label(parent, name, where, size);
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    text->setSupportRichText(rich);
    return text;
}

// Returns null when the emblem template gives no object, and the caller stores that null in its
// field. Code that uses the emblem must therefore allow for an empty reference.
ItemEmblemGuild* emblemAt(engine::Transform* parent, const Placement& where) {
    engine::GameObject* made = engine::Instantiate(guild_templates::kEmblem, parent);
    if (!made) return nullptr;
    place(*made, parent, where);
    return made->getComponent<ItemEmblemGuild>();
}

// Builds one row and fills every reference ItemGuildPrefab needs from the widgets it has just
// made. The labels stay empty here; the tree carries no guild data of its own. The button sits on
// the root, so the whole row is the tap target.
engine::GameObject* buildGuildRow(const engine::Template&) {
    engine::GameObject* root = sizedRoot("ItemGuildPrefab", {1100, 110});
    root->addComponent<engine::Image>()->setColor(kRowFace);
    auto* row = root->addComponent<ItemGuildPrefab>();
    bindTap(root->addComponent<engine::Button>(), row, &ItemGuildPrefab::OnTouchGuild);
    engine::Transform* at0 = root->transform();
    row->itemLogo = emblemAt(at0, at({0, 0.5f}, {60, 0}, {90, 90}));
    row->guildName = plain(at0, "guildName", at({0, 0.5f}, {260, 25}, {260, 36}), 26);
    row->leader = plain(at0, "leader", at({0, 0.5f}, {260, -20}, {260, 30}), 20);
    row->giftLevel = plain(at0, "giftLevel", at({0, 0.5f}, {530, 25}, {240, 30}), 20);
    row->language = plain(at0, "language", at({0, 0.5f}, {530, -20}, {240, 30}), 20);
    row->power = plain(at0, "power", at({0, 0.5f}, {790, 25}, {260, 30}), 20);
    row->member = plain(at0, "member", at({0, 0.5f}, {790, -20}, {260, 30}), 20, true);
    // Anchored to the right edge, so the negative x moves it inward; the other columns count from
    // the left edge.
    row->type = plain(at0, "type", at({1, 0.5f}, {-90, 0}, {160, 60}), 18);
    return root;
}

// Has the same pattern as the guild row: the component goes on first, because the tap handler
// needs it as a target, and then the widgets are stored in its fields.
engine::GameObject* buildMemberRow(const engine::Template&) {
    engine::GameObject* root = sizedRoot("MemberInGuild", {560, 84});
    root->addComponent<engine::Image>()->setColor(kRowFace);
    auto* row = root->addComponent<MemberInGuild>();
    bindTap(root->addComponent<engine::Button>(), row, &MemberInGuild::OnTouchViewInfo);
    engine::Transform* at0 = root->transform();
    row->txtStt = plain(at0, "txtStt", at({0, 0.5f}, {30, 0}, {40, 30}), 22);
    row->avatar = guild_view::avatarCell(at0, {0, 0.5f}, {100, 0}, 70);
    row->nameMemb = plain(at0, "nameMemb", at({0, 0.5f}, {260, 16}, {200, 30}), 22);
    row->txtPower = plain(at0, "txtPower", at({0, 0.5f}, {260, -18}, {200, 28}), 20);
    row->txtOffice = plain(at0, "txtOffice", at({1, 0.5f}, {-80, 0}, {140, 30}), 20);
    return root;
}

// Returns null when the box has no child of that name, so a caller can treat the child as
// optional.
engine::GameObject* childNamed(engine::GameObject& box, const char* name) {
    engine::Transform* found = box.transform()->find(name);
    return found ? found->gameObject() : nullptr;
}

// Builds the list view the first time and returns the existing component afterwards, so repeated
// showings do not add a second set of widgets or handlers. The component is added before the
// widgets because each button is bound to it. Two children, boxNoResult and btnCreate, are looked
// up in the box, while the rest are created here.
NodeListGuild* attachList(engine::GameObject& box) {
    if (auto* existing = box.getComponent<NodeListGuild>()) return existing;
    auto* list = box.addComponent<NodeListGuild>();
    // The anchors stretch over the whole box, so the negative sizes are margins: the list is 40
    // narrower and 230 shorter than the box, which leaves room for the search bar above and the
    // buttons below.
    engine::ScrollRect* scroll =
        scrollList(box.transform(), "ScrollGuilds", {{0, 0}, {1, 1}, {0, 10}, {-40, -230}});
    list->boxContent = contentOf(*scroll);
    // Finds the template that registerFeature added under the same key; the two must keep using
    // kRow together.
    list->itemGuidPrefab = engine::Templates::find(NodeListGuild::kRow);
    list->boxNoresult = childNamed(box, "boxNoResult");
    if (engine::GameObject* create = childNamed(box, "btnCreate")) {
        list->btnCreate = create->getComponent<engine::Button>();
        bindTap(list->btnCreate.get(), list, &NodeListGuild::OnTouchCreateGuild);
        // Later siblings draw on top. This button was in the box before the list was added, so
        // without the move the list would lie over it.
        create->transform()->setAsLastSibling();
    }
    bindTap(termButton(box.transform(), "btnBackList", at({0, 0}, {90, 60}, {140, 60}), "LB_Back"),
            list, &NodeListGuild::OnBack);
    engine::Text* note =
        label(box.transform(), "noteCreateGuild", at({0.5f, 0}, {-330, 60}, {380, 40}), 22);
    TermText::show(note, "LB_NoteCreateGuild");
    list->noteCreateGuild = note->gameObject();
    auto* field = widget<engine::InputField>(box.transform(), "inputSearch",
                                             at({0, 1}, {300, -90}, {460, 56}));
    field->gameObject()->addComponent<engine::Image>()->setColor({0.2f, 0.2f, 0.28f, 1.0f});
    // The text stretches with the input field and is 20 narrower, so typed words do not touch the
    // edges.
    engine::Text* typed = label(field->transform(), "Text", {{0, 0}, {1, 1}, {0, 0}, {-20, 0}}, 24);
    typed->setAlignment(engine::TextAnchor::MiddleLeft);
    // Keeps a search for text that looks like markup visible exactly as it was typed.
    typed->setSupportRichText(false);
    field->setTextComponent(typed);
    list->inputSearch = field;
    bindTap(
        termButton(box.transform(), "btnSearch", at({0, 1}, {620, -90}, {150, 56}), "LB_Search"),
        list, &NodeListGuild::OnTouchSearch);
    bindTap(
        termButton(box.transform(), "btnRefresh", at({0, 1}, {790, -90}, {150, 56}), "LB_Refresh"),
        list, &NodeListGuild::OnTouchRefresh);
    return list;
}

// Builds the other guild's view once per box and returns the existing component on later calls, as
// attachList does. The guild's own details go on the left, one line every 40 units from txtLeader
// at -95 down to typeVerify at -295, and the member list goes on the right.
DialogJoinGuild* attachJoin(engine::GameObject& box) {
    if (auto* existing = box.getComponent<DialogJoinGuild>()) return existing;
    auto* dialog = box.addComponent<DialogJoinGuild>();
    engine::Transform* at0 = box.transform();
    dialog->itemEmblem = emblemAt(at0, at({0, 1}, {90, -90}, {120, 120}));
    dialog->guildName = plain(at0, "guildName", at({0, 1}, {330, -50}, {300, 40}), 30);
    dialog->txtLeader = plain(at0, "txtLeader", at({0, 1}, {320, -95}, {260, 30}), 20);
    dialog->txtGiftLevel = plain(at0, "txtGiftLevel", at({0, 1}, {320, -135}, {260, 30}), 20);
    dialog->requirePower = plain(at0, "requirePower", at({0, 1}, {320, -175}, {260, 30}), 20);
    dialog->txtMembers = plain(at0, "txtMembers", at({0, 1}, {320, -215}, {260, 30}), 20, true);
    dialog->txtLanguage = plain(at0, "txtLanguage", at({0, 1}, {320, -255}, {260, 30}), 20);
    dialog->typeVerify = plain(at0, "typeVerify", at({0, 1}, {320, -295}, {260, 30}), 20);
    engine::Text* notice = plain(at0, "noteGuild", at({0, 1}, {240, -380}, {440, 100}), 20);
    // The label is only 100 high; a longer notice runs past its lower edge instead of being cut
    // off.
    notice->setVerticalOverflow(engine::Text::VerticalWrapMode::Overflow);
    dialog->noteGuild = notice;
    engine::ScrollRect* members =
        scrollList(at0, "ScrollMembers", at({1, 0.5f}, {-290, 10}, {540, 500}));
    dialog->nodeContent = contentOf(*members);
    dialog->memberInGuild = engine::Templates::find(DialogJoinGuild::kMemberRow);
    engine::Button* join =
        termButton(at0, "btnJoin", at({0, 0}, {240, 50}, {200, 60}), "LB_JoinGuild");
    bindTap(join, dialog, &DialogJoinGuild::OnJoinGuild);
    dialog->btnJoin = join;
    bindTap(termButton(at0, "btnBack", at({0, 0}, {90, 50}, {100, 60}), "LB_Back"), dialog,
            &DialogJoinGuild::onBack);
    // The first showing came before the view existed.
    join->gameObject()->setActive(!(GuildUI::instance && GuildUI::instance->isExistGuild));
    return dialog;
}

}  // namespace

// Adds both row templates and installs the two hooks the guild screen calls with its data. The
// hooks capture nothing and read GuildUI::instance on each call, so they can be installed before
// any screen exists.
void DialogJoinGuild::registerFeature() {
    engine::Templates::add(NodeListGuild::kRow, &buildGuildRow);
    engine::Templates::add(kMemberRow, &buildMemberRow);
    GuildUI::panels.listGuild = [](const std::vector<M_Guild>& guilds) {
        engine::GameObject* box =
            GuildUI::instance ? GuildUI::instance->BoxCreateGuild.get() : nullptr;
        // Without a screen or a box the guilds are dropped, not kept for later. Otherwise the
        // first call builds the view and each call refills it.
        if (box) attachList(*box)->SetData(guilds);
    };
    GuildUI::panels.otherGuild = [](const M_Guild& guild) {
        engine::GameObject* box =
            GuildUI::instance ? GuildUI::instance->BoxViewGuild.get() : nullptr;
        if (box) attachJoin(*box)->SetDataGuild(guild);
    };
}
