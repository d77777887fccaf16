// The administration dialog's widget trees: the dialog with its card, notice editor, policy
// box and slot list, the office slot, the officer chooser and its row, the two choosers and
// the applications dialog with its row.

#include "connection/AvaPrf.h"
#include "platform/core/Templates.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/world/BoxCollider2D.h"
#include "shell/TermText.h"
#include "social/DialogApplications.h"
#include "social/DialogChooseOfficer.h"
#include "social/DialogGuildAdmin.h"
#include "social/GuildAdminChoosers.h"
#include "social/GuildUI.h"
#include "social/GuildViewBuild.h"
#include "social/ManagementInGuild.h"
#include "social/NodeGuildInfo.h"
#include "social/UserChooseOfficer.h"

namespace {

using namespace ui_build;
using guild_view::bindTap;

// The two flags share one place, and so do the two buttons and the empty panel with the portrait.
// Just one of each pair should be visible at a time, which is why the component is given a
// reference to every one of them.
engine::GameObject* buildSlot(const engine::Template&) {
    engine::GameObject* root = sizedRoot("ItemManagerGuild", {200, 200});
    root->addComponent<engine::Image>()->setColor(guild_view::kRowFace);
    auto* slot = root->addComponent<ManagementInGuild>();
    slot->txtPosition =
        label(root->transform(), "txtPosition", at({0.5f, 1}, {0, -20}, {190, 30}), 20);
    slot->imgViceroy = picture(root->transform(), "imgViceroy", at({0, 1}, {20, -20}, {26, 26}),
                               "Sprites/Guild/flag_vice")
                           ->gameObject();
    slot->imgLeader = picture(root->transform(), "imgLeader", at({0, 1}, {20, -20}, {26, 26}),
                              "Sprites/Guild/flag_leader")
                          ->gameObject();
    slot->imgEmpty =
        panel(root->transform(), "imgEmpty", centred({70, 70}, {0, 20}), {0.3f, 0.3f, 0.35f, 1.0f})
            ->gameObject();
    slot->avarMember = picture(root->transform(), "avarMember", centred({70, 70}, {0, 20}));
    engine::Text* name =
        label(root->transform(), "nameMemb", at({0.5f, 0}, {0, 62}, {190, 28}), 20);
    // Member names are typed by players, so rich text is off and any markup in a name is drawn as
    // plain characters.
    name->setSupportRichText(false);
    slot->nameMemb = name;
    engine::Button* choose =
        termButton(root->transform(), "btnChoose", at({0.5f, 0}, {0, 26}, {150, 40}), "LB_Choose");
    bindTap(choose, slot, &ManagementInGuild::OnTouchChoose);
    slot->btnChoose = choose;
    engine::Button* change =
        termButton(root->transform(), "btnChange", at({0.5f, 0}, {0, 26}, {150, 40}), "LB_Change");
    bindTap(change, slot, &ManagementInGuild::OnTouchChange);
    slot->btnChange = change;
    return root;
}

// Builds the widgets alone; DialogChooseOfficer::SetData then supplies position, member and
// callback, in that order. The male and female icons overlap, as do the two office flags, so the
// row has to hide those that do not apply.
engine::GameObject* buildChooserRow(const engine::Template&) {
    engine::GameObject* root = sizedRoot("UserChooseOfficer", {640, 80});
    root->addComponent<engine::Image>()->setColor(guild_view::kRowFace);
    auto* row = root->addComponent<UserChooseOfficer>();
    row->avatar = guild_view::avatarCell(root->transform(), {0, 0.5f}, {45, 0}, 70);
    row->nameMemb = guild_view::plainLabel(root->transform(), "nameMemb",
                                           at({0, 0.5f}, {210, 14}, {220, 30}), 22);
    row->power = label(root->transform(), "power", at({0, 0.5f}, {210, -18}, {220, 26}), 18);
    row->icMale = picture(root->transform(), "icMale", at({0, 0.5f}, {340, 14}, {24, 24}),
                          "Sprites/Icon/male")
                      ->gameObject();
    row->icFemale = picture(root->transform(), "icFemale", at({0, 0.5f}, {340, 14}, {24, 24}),
                            "Sprites/Icon/female")
                        ->gameObject();
    row->imgFlagViceroy = picture(root->transform(), "imgFlagViceroy",
                                  at({0, 0.5f}, {380, 0}, {26, 26}), "Sprites/Guild/flag_vice")
                              ->gameObject();
    row->imgFlagLeader = picture(root->transform(), "imgFlagLeader",
                                 at({0, 0.5f}, {380, 0}, {26, 26}), "Sprites/Guild/flag_leader")
                             ->gameObject();
    engine::Button* choose =
        termButton(root->transform(), "btnChoose", at({1, 0.5f}, {-80, 0}, {130, 50}), "LB_Choose");
    bindTap(choose, row, &UserChooseOfficer::OnTouchChoose);
    row->btnChoose = choose;
    return root;
}

/// A chooser row: a toggle with its checkmark and its text.
template <class Row>
engine::GameObject* buildCheckedRow(const char* name) {
    engine::GameObject* root = sizedRoot(name, {420, 56});
    auto* face = root->addComponent<engine::Image>();
    face->setColor(guild_view::kRowFace);
    // Row may be any component with a nodeCheck field that takes the toggle and a txtToggle field
    // that takes the label. Both row types registered below are built this way and differ in
    // component and object name.
    auto* row = root->addComponent<Row>();
    auto* toggle = root->addComponent<engine::Toggle>();
    toggle->setTargetGraphic(face);
    // The checkmark panel is the toggle's graphic, the part that follows its on or off state,
    // while the row's background is its target graphic.
    toggle->setGraphic(panel(root->transform(), "Checkmark", at({0, 0.5f}, {30, 0}, {32, 32}),
                             {0.3f, 0.75f, 0.35f, 1.0f}));
    row->nodeCheck = toggle;
    row->txtToggle = label(root->transform(), "txtToggle", at({0, 0.5f}, {220, 0}, {320, 40}), 22);
    return root;
}

/// The player levels a guild may ask of those who join.
constexpr std::int32_t kRequirementLevels[] = {1, 10, 20, 30, 40, 50, 60};

// The id is the level written in decimal, so level 10 becomes id "10" with lv 10. The list keeps
// the order of the array, lowest level first.
std::vector<ListRequirement> requirementLevels() {
    std::vector<ListRequirement> levels;
    for (const std::int32_t level : kRequirementLevels)
        levels.push_back({.id = std::to_string(level), .lv = level});
    return levels;
}

// Accept and reject are both 120 wide and anchored to the right edge at -210 and -75. Their places
// are 135 apart, which leaves a gap of 15, so widening either one by more than that makes them
// overlap.
engine::GameObject* buildApplicantRow(const engine::Template&) {
    engine::GameObject* root = sizedRoot("UserRequireGuild", {720, 84});
    root->addComponent<engine::Image>()->setColor(guild_view::kRowFace);
    auto* row = root->addComponent<UserRequireGuild>();
    row->avatar = guild_view::avatarCell(root->transform(), {0, 0.5f}, {45, 0}, 70);
    row->nameMemb = guild_view::plainLabel(root->transform(), "nameMemb",
                                           at({0, 0.5f}, {220, 14}, {240, 30}), 22);
    row->power = label(root->transform(), "power", at({0, 0.5f}, {220, -18}, {240, 26}), 18);
    bindTap(termButton(root->transform(), "btnAccept", at({1, 0.5f}, {-210, 0}, {120, 50}),
                       "LB_Accept"),
            row, &UserRequireGuild::OnTouchAccept);
    bindTap(
        termButton(root->transform(), "btnCancel", at({1, 0.5f}, {-75, 0}, {120, 50}), "LB_Reject"),
        row, &UserRequireGuild::OnTouchCancel);
    return root;
}

// Chooser has to offer nodeContent, toggleGroup and OnTouchConfirm. The part common to both
// choosers is built here; the caller still has to set the row template, and for the level chooser
// the list of levels, before it is opened.
template <class Chooser>
Chooser* buildChooser(engine::Transform* parent, const char* name) {
    engine::GameObject* object = guild_view::hiddenDialog(parent, name, centred({520, 480}));
    auto* chooser = object->addComponent<Chooser>();
    engine::ScrollRect* list =
        scrollList(object->transform(), "List", {{0, 0}, {1, 1}, {0, 20}, {-30, -120}});
    chooser->nodeContent = contentOf(*list);
    // The group is created on the list and handed to the chooser. Rows from buildCheckedRow do not
    // join it by themselves, so the chooser must add them if one choice is to exclude the others.
    chooser->toggleGroup = list->gameObject()->addComponent<engine::ToggleGroup>();
    bindTap(
        termButton(object->transform(), "btnConfirm", at({0.5f, 0}, {-90, 40}, {150, 50}), "Yes"),
        chooser, &Chooser::OnTouchConfirm);
    // No just hides the dialog and never reaches the chooser, so nothing is sent. The handler
    // keeps an object reference and not a raw pointer, because it stays registered for as long as
    // the button does.
    const engine::ObjRef<engine::GameObject> self(object);
    termButton(object->transform(), "btnCancel", at({0.5f, 0}, {90, 40}, {150, 50}), "No")
        ->onClick()
        .add([self] { ui_build::setShown(self, false); });
    return chooser;
}

DialogApplications* buildApplications(engine::GameObject& object) {
    // The object belongs to the guild info node and may already have been fitted out. Returning
    // the component it has keeps a second call from adding another title, list and close button on
    // top of the first.
    if (auto* existing = object.getComponent<DialogApplications>()) return existing;
    auto* dialog = object.addComponent<DialogApplications>();
    TermText::show(label(object.transform(), "title", at({0.5f, 1}, {0, -30}, {500, 40}), 28),
                   "LB_Applications");
    engine::ScrollRect* list =
        scrollList(object.transform(), "List", {{0, 0}, {1, 1}, {0, 10}, {-30, -140}});
    dialog->sc = list;
    dialog->nodeContent = contentOf(*list);
    dialog->userRequestPrf = engine::Templates::find(DialogApplications::kRow);
    engine::Text* none = label(object.transform(), "nodeNoResult", centred({500, 50}), 26);
    TermText::show(none, "LB_NoResult");
    // Hidden from the start, so an empty-result message does not show before a list has arrived;
    // the dialog holds the object to switch it later.
    none->gameObject()->setActive(false);
    dialog->nodeNoResult = none->gameObject();
    const engine::ObjRef<engine::GameObject> self(&object);
    termButton(object.transform(), "btnClose", at({1, 1}, {-60, -30}, {100, 46}), "Close")
        ->onClick()
        .add([self] { ui_build::setShown(self, false); });
    return dialog;
}

// Makes a caption and a value side by side and returns the value alone, since that is what
// showTexts fills. For "gId" the caption object is called "gIdLabel" and the value "gId". The
// caption carries a translated term, while the value is a plain label for data from the guild's
// record.
engine::Text* cardLine(engine::Transform* parent, const char* name, const char* term, float y) {
    TermText::show(
        label(parent, (std::string(name) + "Label").c_str(), at({0, 1}, {110, y}, {200, 30}), 20),
        term);
    return guild_view::plainLabel(parent, name, at({0, 1}, {330, y}, {220, 30}), 20);
}

void buildPolicyBox(DialogGuildAdmin& dialog, engine::Transform* parent) {
    engine::GameObject* box =
        panel(parent, "boxChooseType", at({0, 1}, {330, -330}, {260, 120}), guild_view::kRowFace)
            ->gameObject();
    // The collider has the same 260 by 120 size as the panel. It is what touchBegan relies on to
    // tell a touch on the box from one beside it, so resize the two together.
    box->addComponent<engine::BoxCollider2D>()->setSize({260, 120});
    bindTap(termButton(box->transform(), "btnAnyone", at({0.5f, 1}, {0, -30}, {240, 46}),
                       "ANY_ONE_MAY_JOIN"),
            &dialog, &DialogGuildAdmin::SelectAnyoneMayJoin);
    bindTap(termButton(box->transform(), "btnApproval", at({0.5f, 1}, {0, -88}, {240, 46}),
                       "REQUIRES_APPROVAL"),
            &dialog, &DialogGuildAdmin::SelectRequiresApproval);
    // Built hidden to agree with isShow, which starts false; the first tap on the edit button then
    // opens it.
    box->setActive(false);
    dialog.boxChooseType = box;
}

// The label and the field occupy the same rectangle, and so do the edit and submit buttons. Field
// and submit button are hidden here, which is the reading state that readingNotice(true) sets
// again on each enabling.
void buildNotice(DialogGuildAdmin& dialog, engine::Transform* parent) {
    engine::Text* notice =
        guild_view::plainLabel(parent, "txtNotice", at({0, 1}, {330, -420}, {420, 60}), 20);
    dialog.txtNotice = notice;
    auto* input =
        widget<engine::InputField>(parent, "ipNotice", at({0, 1}, {330, -420}, {420, 60}));
    input->gameObject()->addComponent<engine::Image>()->setColor({0.2f, 0.2f, 0.28f, 1.0f});
    engine::Text* typed = guild_view::plainLabel(input->transform(), "Text", {}, 20);
    input->setTextComponent(typed);
    engine::Text* hint = guild_view::plainLabel(input->transform(), "Placeholder", {}, 20);
    hint->setColor({1.0f, 1.0f, 1.0f, 0.4f});
    // The placeholder has to be an engine::Text: OnTouchEditNotice and OnTouchInputChange fetch it
    // through the field and cast it to that type, and do nothing if the cast fails.
    input->setPlaceholder(hint);
    const engine::ObjRef<DialogGuildAdmin> self(&dialog);
    input->onValueChanged().add([self](const std::string& text) {
        if (DialogGuildAdmin* shown = self.get()) shown->OnTouchInputChange(text);
    });
    input->gameObject()->setActive(false);
    dialog.ipNotice = input;
    engine::Button* edit =
        termButton(parent, "btnEditNotice", at({0, 1}, {590, -420}, {90, 44}), "LB_Edit");
    bindTap(edit, &dialog, &DialogGuildAdmin::OnTouchEditNotice);
    dialog.btnEditNotice = edit;
    engine::Button* submit =
        termButton(parent, "btnSubmitNotice", at({0, 1}, {590, -420}, {90, 44}), "Yes");
    bindTap(submit, &dialog, &DialogGuildAdmin::OnTouchSubmitNotice);
    submit->gameObject()->setActive(false);
    dialog.btnSubmitNotice = submit;
}

// All the references are to be set before the object is first shown, because OnEnable draws the
// card and builds the slots through them. The choosers are made after the card's widgets and so
// come later among the children.
void buildAdmin(engine::GameObject& object, NodeGuildInfo& info) {
    auto* dialog = object.addComponent<DialogGuildAdmin>();
    engine::Transform* area = object.transform();
    TermText::show(label(area, "title", at({0.5f, 1}, {0, -30}, {500, 40}), 28), "LB_AdminGuild");
    dialog->imgEmblem = picture(area, "imgEmblem", at({0, 1}, {60, -90}, {80, 80}));
    // The card's lines step down by 35, from -90 to -300. The language line at -370 leaves a
    // double step after the join policy. An edit button uses the same height as its line, so move
    // both together.
    dialog->gId = cardLine(area, "gId", "LB_GuildId", -90);
    dialog->guildName = cardLine(area, "guildName", "LB_GuildName", -125);
    dialog->gActPoint = cardLine(area, "gActPoint", "LB_ActivityPoint", -160);
    dialog->gLevel = cardLine(area, "gLevel", "LB_Level", -195);
    dialog->numbMem = cardLine(area, "numbMem", "LB_Members", -230);
    dialog->numbRequire = cardLine(area, "numbRequire", "LB_RequireLevel", -265);
    bindTap(termButton(area, "btnRequirement", at({0, 1}, {590, -265}, {90, 30}), "LB_Edit"),
            dialog, &DialogGuildAdmin::OnTouchEditRequirement);
    dialog->txtVerify = cardLine(area, "txtVerify", "LB_JoinPolicy", -300);
    bindTap(termButton(area, "btnTypeVerify", at({0, 1}, {590, -300}, {90, 40}), "LB_Edit"), dialog,
            &DialogGuildAdmin::OnTouchEditTypeVerify);
    dialog->txtLang = cardLine(area, "txtLang", "LB_Language", -370);
    bindTap(termButton(area, "btnLanguage", at({0, 1}, {590, -370}, {90, 40}), "LB_Edit"), dialog,
            &DialogGuildAdmin::OnTouchEditLanguage);
    buildNotice(*dialog, area);
    buildPolicyBox(*dialog, area);
    engine::GameObject* slots = child(area, "nodeContent", at({1, 1}, {-230, -290}, {420, 420}));
    auto* grid = slots->addComponent<engine::GridLayoutGroup>();
    // The four office slots fill this grid exactly as two rows of two. Two cells of 200 and one
    // gap of 10 take 410 of the 420 available in each direction, so a fifth slot would start a row
    // outside the area.
    grid->setCellSize({200, 200});
    grid->setSpacing({10, 10});
    grid->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(2);
    dialog->nodeContent = slots;
    dialog->itemManagerPrf = engine::Templates::find(DialogGuildAdmin::kSlot);
    bindTap(
        termButton(area, "btnApplications", at({0, 0}, {140, 40}, {220, 50}), "LB_Applications"),
        dialog, &DialogGuildAdmin::onTouchApplications);
    const engine::ObjRef<engine::GameObject> self(&object);
    termButton(area, "btnClose", at({1, 1}, {-60, -30}, {100, 46}), "Close")->onClick().add([self] {
        ui_build::setShown(self, false);
    });
    auto* requirement = buildChooser<DialogRequirement>(area, "DialogRequirement");
    requirement->itemCheckedRequest = engine::Templates::find(DialogRequirement::kRow);
    // The levels are a fixed list handed over here. The language chooser is given just its row
    // template, since the languages belong to the guild screen's own table.
    requirement->lstRequire = requirementLevels();
    dialog->dialogGuildRequirement = requirement;
    auto* languages = buildChooser<DialogGuildLanguage>(area, "DialogGuildLanguage");
    languages->itemCheckedLang = engine::Templates::find(DialogGuildLanguage::kRow);
    dialog->dialogLanguage = languages;
    engine::GameObject* officers =
        guild_view::hiddenDialog(area, "DialogChooseOfficer", centred({700, 520}));
    auto* chooser = officers->addComponent<DialogChooseOfficer>();
    chooser->nodeContent = contentOf(
        *scrollList(officers->transform(), "List", {{0, 0}, {1, 1}, {0, 10}, {-30, -100}}));
    chooser->userChooseOfficer = engine::Templates::find(DialogChooseOfficer::kRow);
    // Closing this way skips OnChosen, so the office slot keeps its member and the administration
    // dialog stays open.
    const engine::ObjRef<engine::GameObject> officerSelf(officers);
    termButton(officers->transform(), "btnClose", at({1, 1}, {-60, -30}, {100, 46}), "Close")
        ->onClick()
        .add([officerSelf] { ui_build::setShown(officerSelf, false); });
    dialog->dialogOfficer = chooser;
    // Without this object on the info node dialogApplications stays empty, and SetDataApplication
    // then drops the list it is given.
    if (engine::GameObject* applications = info.DialogMembersRequire.get()) {
        dialog->dialogApplications = buildApplications(*applications);
        applications->transform()->setAsLastSibling();  // opened from this dialog too
    }
}

}  // namespace

// Adds the templates that buildAdmin and buildApplications look up by name, so it should run
// before buildInto. It also fills two hooks of the guild screen, through which applicants and
// changed settings reach these dialogs without the screen knowing their types.
void DialogGuildAdmin::registerFeature() {
    engine::Templates::add(kSlot, &buildSlot);
    engine::Templates::add(DialogChooseOfficer::kRow, &buildChooserRow);
    // The wrapper is needed because buildCheckedRow takes an object name, while a template builder
    // receives the template.
    engine::Templates::add(DialogGuildLanguage::kRow, [](const engine::Template&) {
        return buildCheckedRow<ItemCheckedLang>("ItemCheckedLang");
    });
    engine::Templates::add(DialogRequirement::kRow, [](const engine::Template&) {
        return buildCheckedRow<ItemCheckedRequest>("ItemCheckedRequest");
    });
    engine::Templates::add(DialogApplications::kRow, &buildApplicantRow);
    // The dialog is looked up anew on each call and not captured, so the hook follows whichever
    // guild screen is current. It goes through the info node's own object and therefore does not
    // depend on the administration dialog; if a link is absent the list is dropped.
    GuildUI::panels.applications = [](const std::vector<M_MemberInGuild>& applicants) {
        NodeGuildInfo* info = GuildUI::instance ? GuildUI::instance->nodeGuildInfo.get() : nullptr;
        engine::GameObject* object = info ? info->DialogMembersRequire.get() : nullptr;
        if (auto* dialog = object ? object->getComponent<DialogApplications>() : nullptr)
            dialog->SetData(applicants);
    };
    GuildUI::panels.adminSettings = [] {
        NodeGuildInfo* info = GuildUI::instance ? GuildUI::instance->nodeGuildInfo.get() : nullptr;
        DialogGuildAdmin* dialog = info ? info->dialogAdmin.get() : nullptr;
        // A hidden dialog needs no redraw, because OnEnable takes a fresh copy of the guild the
        // next time it is shown. For a visible one just the texts change; the office slots are
        // left as they are.
        if (dialog && dialog->gameObject()->activeInHierarchy()) dialog->showTexts();
    };
}

// Meant to run once for a screen that already has its info node. Each call makes another dialog
// and adds another handler to the admin button.
void DialogGuildAdmin::buildInto(GuildUI& screen) {
    NodeGuildInfo* info = screen.nodeGuildInfo.get();
    if (!info) return;
    engine::GameObject* object =
        guild_view::hiddenDialog(info->transform(), "DialogGuildAdmin", centred({1100, 600}));
    buildAdmin(*object, *info);
    info->dialogAdmin = object->getComponent<DialogGuildAdmin>();
    engine::GameObject* settings = info->BoxSettings.get();
    engine::Transform* open = settings ? settings->transform()->find("btnAdmin") : nullptr;
    // The dialog is already built and linked to the info node at this point, so a settings box
    // without "btnAdmin" costs just the way to open it.
    if (!open) return;
    const engine::ObjRef<engine::GameObject> dialog(object), box(settings);
    // The object called "btnAdmin" must carry an engine::Button. The settings box is hidden before
    // the dialog appears, and showing the dialog triggers OnEnable, which loads the current guild.
    open->gameObject()->getComponent<engine::Button>()->onClick().add([dialog, box] {
        ui_build::setShown(box, false);
        ui_build::setShown(dialog, true);
    });
}
