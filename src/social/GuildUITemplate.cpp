// The alliance screen's widget trees: "Scenes/Alliance" with its three boxes (guild list,
// another guild, the own guild's info panel with tabs, chat box and reward flight), the log
// dialog, and the rows the guild views make: log lines, day blocks, the own chat bubble, the
// two-layer emblem and the emblem chooser's cell.

#include <string>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/world/BoxCollider2D.h"
#include "shell/Bezier.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "social/DialogChooseEmblem.h"
#include "social/DialogGuildAdmin.h"
#include "social/DialogGuildLog.h"
#include "social/DialogGuildSettings.h"
#include "social/GuildSendUtil.h"
#include "social/GuildTemplates.h"
#include "social/GuildUI.h"
#include "social/ItemEmblemGuild.h"
#include "social/ItemGuildLog.h"
#include "social/LogGuildOfDay.h"
#include "social/NodeCelestial.h"
#include "social/NodeChatGuild.h"
#include "social/NodeGuildInfo.h"
#include "social/chat/ItemTextChatGuild.h"

namespace {

using namespace ui_build;

constexpr engine::Color kPanel{0.12f, 0.14f, 0.22f, 0.97f};
constexpr engine::Color kBox{0.0f, 0.0f, 0.0f, 0.25f};
constexpr engine::Color kHighlight{0.95f, 0.75f, 0.2f, 1.0f};
constexpr engine::Color kBarBack{0.2f, 0.2f, 0.25f, 1.0f};
constexpr engine::Color kBarFill{0.3f, 0.75f, 0.35f, 1.0f};
constexpr engine::Color kOwnBubble{0.22f, 0.4f, 0.28f, 1.0f};
// Takes effect through setOverrideSorting in buildScreen, which lets the screen's canvas use its
// own order instead of its parent's.
constexpr int kSortingOrder = 20;
constexpr engine::AnimTicks kZoomTicks = 300;

// Connects a button to a method of a view. The click handler holds a reference instead of a raw
// pointer and resolves it at each click, so a click after the target is gone does nothing.
template <class T, class Method>
void bind(engine::Button* button, T* target, Method method) {
    const engine::ObjRef<T> self(target);
    button->onClick().add([self, method] {
        if (T* shown = self.get()) (shown->*method)();
    });
}

// Makes a panel that starts switched off, for boxes and dialogs that other code shows later.
engine::GameObject* hiddenPanel(engine::Transform* parent, const char* name, const Placement& at) {
    engine::GameObject* made = panel(parent, name, at, kPanel)->gameObject();
    made->setActive(false);
    return made;
}

engine::Text* leftLabel(engine::Transform* parent, const char* name, const Placement& at,
                        int size) {
    engine::Text* text = label(parent, name, at, size);
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    return text;
}

// Returns the fill, not the background, because the fill is the part that changes: with the
// horizontal Filled type, its fill amount alone sets how much of the bar is coloured.
engine::Image* bar(engine::Transform* parent, const char* name, const Placement& at) {
    engine::Image* back = panel(parent, name, at, kBarBack);
    engine::Image* fill = panel(back->transform(), "Fill", {}, kBarFill);
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    return fill;
}

// Makes an emblem from its template and then places it, so the caller's placement replaces the one
// the template came with. The result is null when the template cannot be made, and the caller's
// reference then stays empty.
ItemEmblemGuild* emblem(engine::Transform* parent, const Placement& where) {
    engine::GameObject* made = engine::Instantiate(guild_templates::kEmblem, parent);
    if (!made) return nullptr;
    place(*made, parent, where);
    return made->getComponent<ItemEmblemGuild>();
}

// ---- Rows ----------------------------------------------------------------------------------

engine::GameObject* buildLogLine(const engine::Template&) {
    // One row kind serves two lists: the day blocks of the log dialog and the chat, where log
    // lines stand between messages.
    engine::GameObject* root = sizedRoot("ItemGuildLog", {1000, 44});
    // Opaque, so that a taller message row above cannot show through the line.
    root->addComponent<engine::Image>()->setColor(kPanel);
    auto* line = root->addComponent<ItemGuildLog>();
    line->txtLog = leftLabel(root->transform(), "txtLog", {}, 22);
    return root;
}

engine::GameObject* buildDayBlock(const engine::Template&) {
    engine::GameObject* root = sizedRoot("LogGuildOfDay", {1000, 260});
    auto* day = root->addComponent<LogGuildOfDay>();
    day->dateLog = leftLabel(root->transform(), "dateLog", at({0, 1}, {120, -20}, {200, 36}), 24);
    // The anchors stretch the list with the block, and the last pair is what it loses in size: in
    // a block of 1000 by 260 it is 980 by 210. Moving it down by 20 leaves 45 free at the top,
    // which clears the date label ending at 38.
    engine::ScrollRect* lines =
        scrollList(root->transform(), "Lines", {{0, 0}, {1, 1}, {0, -20}, {-20, -50}});
    day->nodeContent = contentOf(*lines);
    // This is the template, not a row: the block makes its lines from it once it has a day's log.
    day->itemLog = engine::Templates::find(guild_templates::kLogLine);
    return root;
}

/// The own message row: the alliance bubble on the own colour.
engine::GameObject* buildOwnChatRow(const engine::Template&) {
    // Starts from a copy of the other players' row, so both kinds share one layout and the
    // recolouring touches the copy only. A row without the expected bubble parts is still
    // returned, in its original colour.
    engine::GameObject* row = engine::Instantiate(guild_templates::kOtherChatRow);
    if (!row) return nullptr;
    row->setName("ItemMyChatGuild");
    if (auto* bubble = row->getComponent<ItemTextChatGuild>())
        if (engine::GameObject* box = bubble->boxTextChat.get())
            if (auto* face = box->getComponent<engine::Image>()) face->setColor(kOwnBubble);
    return row;
}

engine::GameObject* buildEmblem(const engine::Template&) {
    // The symbol is added after the pattern and is smaller, 70 against 120, so the pattern stays
    // visible around it.
    engine::GameObject* root = sizedRoot("ItemEmblemGuild", {120, 120});
    auto* view = root->addComponent<ItemEmblemGuild>();
    view->imgPattern = picture(root->transform(), "imgPattern", {});
    view->imgSymbol = picture(root->transform(), "imgSymbol", centred({70, 70}));
    return root;
}

engine::GameObject* buildChooserCell(const engine::Template&) {
    engine::GameObject* root = sizedRoot("ItemEmblem", {110, 140});
    auto* cell = root->addComponent<ItemEmblem>();
    // The button's own image doubles as the emblem picture, so the area that is touched is exactly
    // the one that is seen.
    engine::Button* button =
        imageButton(root->transform(), "imgEmblem", at({0.5f, 1}, {0, -55}, {100, 100}));
    cell->imgEmblem = button->getComponent<engine::Image>();
    cell->button = button;
    bind(button, cell, &ItemEmblem::OnTouchChoose);
    cell->imgChecked =
        panel(root->transform(), "imgChecked", at({1, 1}, {-15, -15}, {24, 24}), kHighlight);
    cell->txtUnlock = label(root->transform(), "txtUnlock", at({0.5f, 0}, {0, 15}, {110, 26}), 16);
    return root;
}

// ---- The own guild's box -------------------------------------------------------------------

void buildHeader(NodeGuildInfo& info, engine::Transform* left) {
    // All these offsets count down from the top centre of the left panel. Level and experience bar
    // share the line at -245: the label spans -190 to -90 and the bar -80 to 160, so widening
    // either needs a shift of the other.
    info.itemEmblem = emblem(left, at({0.5f, 1}, {0, -90}, {120, 120}));
    info.name = label(left, "name", at({0.5f, 1}, {0, -170}, {380, 36}), 28);
    info.id = label(left, "id", at({0.5f, 1}, {0, -205}, {380, 28}), 20);
    info.level = label(left, "level", at({0.5f, 1}, {-140, -245}, {100, 30}), 22);
    info.expBarGuild = bar(left, "expBarGuild", at({0.5f, 1}, {40, -245}, {240, 22}));
    info.exp = label(left, "exp", at({0.5f, 1}, {40, -275}, {240, 26}), 18);
    info.txtMoney = label(left, "txtMoney", at({0.5f, 1}, {0, -310}, {300, 28}), 22);
}

// The three buttons stored in info stay within the panel's reach after building; the others only
// need their click handler. Buttons in a pair sit at -95 and 95 with a width of 170, which leaves
// a gap of 20 between them.
void buildLeftButtons(NodeGuildInfo& info, engine::Transform* left) {
    // The log dialog opens when the 25005 reply arrives.
    termButton(left, "btnLog", at({1, 1}, {-60, -35}, {100, 44}), "LB_GuildLog")->onClick().add([] {
        GuildSendUtil::GetGuildLog();
    });
    engine::Button* checkIn =
        termButton(left, "btnCheckIn", at({0.5f, 0}, {-95, 150}, {170, 56}), "LB_CheckIn");
    bind(checkIn, &info, &NodeGuildInfo::OnTouchCheckIn);
    info.btnCheckIn = checkIn;
    bind(termButton(left, "btnLeave", at({0.5f, 0}, {95, 150}, {170, 56}), "LB_LeaveGuild"), &info,
         &NodeGuildInfo::onTouchLeaveGuild);
    engine::Button* request =
        termButton(left, "btnRequest", at({0.5f, 0}, {-95, 80}, {170, 56}), "LB_Applications");
    bind(request, &info, &NodeGuildInfo::OnTouchRequest);
    info.btnRequest = request;
    engine::Button* setting =
        termButton(left, "btnSetting", at({0.5f, 0}, {95, 80}, {170, 56}), "LB_Setting");
    bind(setting, &info, &NodeGuildInfo::OnTouchSetting);
    info.btnSetting = setting;
    bind(termButton(left, "btnGuildOther", at({0.5f, 0}, {0, 20}, {360, 50}), "LB_OtherGuild"),
         &info, &NodeGuildInfo::OnTouchGuildOther);
}

// The collider has the same size as the panel, 260 by 150, so both must change together or part of
// the box would not count as a touch on it.
void buildSettingsBox(NodeGuildInfo& info, engine::Transform* parent) {
    engine::GameObject* box =
        hiddenPanel(parent, "BoxSettings", at({0, 0}, {420, 230}, {260, 150}));
    // A touch on the box itself keeps it open.
    box->addComponent<engine::BoxCollider2D>()->setSize({260, 150});
    termButton(box->transform(), "btnUpdate", at({0.5f, 1}, {0, -40}, {220, 50}), "LB_UpdateGuild");
    termButton(box->transform(), "btnAdmin", at({0.5f, 1}, {0, -105}, {220, 50}), "LB_AdminGuild");
    info.BoxSettings = box;
}

// Called with the same area as the left info panel, so the two occupy one place and only one
// should be shown at a time. This one starts hidden.
void buildGiftLeft(NodeGuildInfo& info, engine::Transform* parent, const Placement& area) {
    engine::GameObject* left = panel(parent, "BoxLeftGift", area, kBox)->gameObject();
    info.levelGift =
        label(left->transform(), "levelGift", at({0.5f, 1}, {-140, -60}, {100, 30}), 22);
    info.expBarGift = bar(left->transform(), "expBarGift", at({0.5f, 1}, {40, -60}, {240, 22}));
    info.expGift = label(left->transform(), "expGift", at({0.5f, 1}, {40, -90}, {240, 26}), 18);
    left->setActive(false);
    info.BoxLeftGift = left;
}

// Builds the three tabs from a table. Each entry carries the method its button calls and, as a
// pointer to member, the field that receives its mark, so a new tab needs one more row and not
// another block of code.
void buildTabs(NodeGuildInfo& info, engine::Transform* parent) {
    struct Tab {
        const char* name;
        const char* term;
        void (NodeGuildInfo::*touch)();
        engine::ObjRef<engine::GameObject> NodeGuildInfo::*mark;
    };
    static constexpr Tab kTabs[] = {
        {"TabChat", "LB_AllianceChat", &NodeGuildInfo::OnTouchChat,
         &NodeGuildInfo::boxSelectedChat},
        {"TabGift", "LB_AllianceGift", &NodeGuildInfo::OnTouchGift,
         &NodeGuildInfo::boxSelectedGift},
        {"TabMember", "LB_AllianceMember", &NodeGuildInfo::OnTouchMember,
         &NodeGuildInfo::boxSelectedMember},
    };
    // The centres fall at 560, 800 and 1040. With buttons 220 wide, the step of 240 leaves 20
    // between neighbours.
    float x = 560.0f;
    for (const Tab& tab : kTabs) {
        engine::Button* button =
            termButton(parent, tab.name, at({0, 1}, {x, -40}, {220, 56}), tab.term);
        bind(button, &info, tab.touch);
        // Writes the highlight strip into the field named by the table row. All three strips are
        // left active here, so the selected tab has to be marked by the panel itself.
        info.*tab.mark =
            panel(button->transform(), "selected", at({0.5f, 0}, {0, 4}, {200, 6}), kHighlight)
                ->gameObject();
        x += 240.0f;
    }
}

// Builds the chat panel: a scrolling list above, the input field and send button below. The row
// templates are looked up here and handed to NodeChatGuild, which needs separate ones for other
// players' messages, own messages and log lines.
void buildChatBox(NodeGuildInfo& info, engine::Transform* parent, const Placement& area) {
    engine::GameObject* right = panel(parent, "BoxRightChat", area, kBox)->gameObject();
    auto* chat = right->addComponent<NodeChatGuild>();
    // In the 720 by 500 area the list becomes 700 by 410. Raising it by 35 leaves 80 free at the
    // bottom and 10 at the top, and the input field, which spans 12 to 68, fits into the lower
    // gap.
    engine::ScrollRect* scroll =
        scrollList(right->transform(), "Scroll", {{0, 0}, {1, 1}, {0, 35}, {-20, -90}});
    chat->sc = scroll;
    chat->content = contentOf(*scroll);
    // Both fields name the same node, so rows added through either one land in the same list.
    chat->BoxContent = chat->content;
    chat->pfItemOtherChat = engine::Templates::find(guild_templates::kOtherChatRow);
    chat->pfItemMyChat = engine::Templates::find(guild_templates::kOwnChatRow);
    chat->prfItemLog = engine::Templates::find(guild_templates::kLogLine);
    auto* field = widget<engine::InputField>(right->transform(), "txtInput",
                                             at({0, 0}, {300, 40}, {560, 56}));
    field->gameObject()->addComponent<engine::Image>()->setColor({0.2f, 0.2f, 0.28f, 1.0f});
    // The text stretches with the field and is 20 narrower, which keeps 10 free at each side. The
    // hint uses the same placement, so typed text starts where the hint stood.
    engine::Text* typed =
        leftLabel(field->transform(), "Text", {{0, 0}, {1, 1}, {0, 0}, {-20, 0}}, 24);
    field->setTextComponent(typed);
    engine::Text* hint =
        leftLabel(field->transform(), "Placeholder", {{0, 0}, {1, 1}, {0, 0}, {-20, 0}}, 24);
    hint->setColor({1, 1, 1, 0.4f});
    TermText::show(hint, "LB_TypeMessage");
    field->setPlaceholder(hint);
    chat->txtInput = field;
    bind(termButton(right->transform(), "btnSend", at({0, 0}, {660, 40}, {130, 56}), "LB_Send"),
         chat, &NodeChatGuild::onTouchSend);
    info.BoxRightChat = right;
    info.chatGuild = chat;
}

// Prepares the reward flight with one start, middle and end point per slot. The lists grow
// together in one loop, so an index means the same slot in each, and kFlightSlots sets both their
// length and prfTypeNum.
void buildFlight(NodeGuildInfo& info, engine::Transform* parent) {
    engine::GameObject* holder = child(parent, "Bezier", {});
    auto* effect = holder->addComponent<Bezier>();
    effect->numpfr = 1;
    effect->FlyRandom = false;
    effect->prfTypeNum = guild_templates::kFlightSlots;
    for (int slot = 0; slot < guild_templates::kFlightSlots; ++slot) {
        // The starts lie in a row 120 apart, from -300 for slot 0 to 540 for slot 7.
        const float x = -300.0f + 120.0f * static_cast<float>(slot);
        effect->pointStart.emplace_back(
            child(holder->transform(), "start", centred({1, 1}, {x, 0})));
        // Each middle point lies 200 above its own start, which bends the path upwards before it
        // turns to the end.
        effect->pointMid.emplace_back(child(holder->transform(), "mid", centred({1, 1}, {x, 200})));
        // The end position does not depend on the slot, so all the icons meet at one spot.
        effect->pointEnd.emplace_back(
            child(holder->transform(), "end", centred({1, 1}, {-500, 300})));
        // An empty entry keeps this list as long as the point lists until a reward icon is put
        // into the slot.
        effect->prf.push_back(nullptr);
    }
    effect->checkPrfTypeNum = effect->prfTypeNum;
    // As in bind, the handler resolves the panel when an icon arrives, so a flight that outlasts
    // the panel calls nothing.
    const engine::ObjRef<NodeGuildInfo> self(&info);
    effect->onEndEach.add([self] {
        if (NodeGuildInfo* shown = self.get()) shown->bezierZoom();
    });
    info.bezier = effect;
    // The loop runs over the addresses of the two fields, so the same address both selects the
    // object's name and receives the finished player. Each player gets its own single clip, which
    // plays once per start.
    for (auto* clips : {&info.bzIcGuild, &info.bzMnGuild}) {
        auto* player = child(parent, clips == &info.bzIcGuild ? "bzIcGuild" : "bzMnGuild", {})
                           ->addComponent<engine::ClipPlayer>();
        player->setClips(
            {{.name = "BezierZoom", .length = kZoomTicks, .loop = false, .events = {}}});
        *clips = player;
    }
}

// Builds the own guild's box from its parts and links it to the screen. As built, the left info
// panel and the chat are active and the panels that share their areas are hidden, so the box first
// opens on the chat tab's layout.
void buildGuildInfo(GuildUI& screen, engine::Transform* parent) {
    engine::GameObject* box =
        child(parent, "BoxGuildInfo", {{0, 0}, {1, 1}, {0, -40}, {-40, -120}});
    auto* info = box->addComponent<NodeGuildInfo>();
    // Both areas hang on the middle of the box's left edge. The left one spans 20 to 440 and the
    // right one 490 to 1210, and panels that replace each other are given the same area so that
    // switching tabs does not move the layout.
    const Placement leftArea{{0, 0.5f}, {0, 0.5f}, {230, -30}, {420, 500}};
    const Placement rightArea{{0, 0.5f}, {0, 0.5f}, {850, -30}, {720, 500}};
    engine::GameObject* left = panel(box->transform(), "BoxLeftInfo", leftArea, kBox)->gameObject();
    buildHeader(*info, left->transform());
    buildLeftButtons(*info, left->transform());
    info->BoxLeftInfo = left;
    buildGiftLeft(*info, box->transform(), leftArea);
    buildTabs(*info, box->transform());
    buildChatBox(*info, box->transform(), rightArea);
    engine::GameObject* gifts =
        panel(box->transform(), "BoxRightGift", rightArea, kBox)->gameObject();
    gifts->setActive(false);
    info->BoxRightGift = gifts;
    engine::GameObject* members =
        panel(box->transform(), "BoxRightMembers", rightArea, kBox)->gameObject();
    members->setActive(false);
    info->BoxRightMembers = members;
    buildSettingsBox(*info, box->transform());
    info->DialogMembersRequire =
        hiddenPanel(box->transform(), "DialogMembersRequire", centred({800, 520}));
    info->DialogUpdateGuild =
        hiddenPanel(box->transform(), "DialogUpdateGuild", centred({800, 520}));
    buildFlight(*info, box->transform());
    // The whole box is hidden last and appears only when showBox selects it.
    box->setActive(false);
    screen.BoxGuildInfo = box;
    screen.nodeGuildInfo = info;
}

// ---- The screen ----------------------------------------------------------------------------

void buildListBox(GuildUI& screen, engine::Transform* parent) {
    // The box stretches with the screen: 120 less in height and moved down by 40 leaves 100 free
    // at the top for the title and the back and shop buttons, and 20 at the bottom.
    engine::GameObject* box =
        panel(parent, "BoxCreateGuild", {{0, 0}, {1, 1}, {0, -40}, {-40, -120}}, kBox)
            ->gameObject();
    TermText::show(label(box->transform(), "title", at({0.5f, 1}, {0, -40}, {600, 40}), 30),
                   "LB_ListGuild");
    engine::Text* none = label(box->transform(), "boxNoResult", centred({700, 60}), 28);
    TermText::show(none, "LB_NoResult");
    // The list view binds the create button when it attaches.
    termButton(box->transform(), "btnCreate", at({0.5f, 0}, {0, 60}, {240, 60}), "LB_CreateGuild");
    box->setActive(false);
    screen.BoxCreateGuild = box;
}

// Builds the log dialog hidden and stores it twice: as the object to show and as the component
// that takes the data. GuildUI::ShowDialogGuildLog uses both.
void buildLogDialog(GuildUI& screen, engine::Transform* parent) {
    engine::GameObject* dialog = hiddenPanel(parent, "DialogGuildLog", centred({1060, 600}));
    auto* log = dialog->addComponent<DialogGuildLog>();
    // In the 1060 by 600 dialog the list is 1030 by 510 and starts 65 below the top, just under
    // the close button, which ends at 60.
    engine::ScrollRect* days =
        scrollList(dialog->transform(), "Days", {{0, 0}, {1, 1}, {0, -20}, {-30, -90}});
    log->boxContent = contentOf(*days);
    log->itemLogOfDay = engine::Templates::find(guild_templates::kDayBlock);
    bind(termButton(dialog->transform(), "btnClose", at({1, 1}, {-60, -35}, {100, 50}), "Close"),
         log, &DialogGuildLog::OnClose);
    screen.dialogGuildLog = dialog;
    screen.guildLog = log;
}

// Builds the whole screen. The GuildUI component is added before the parts, because each part
// builder stores its objects in it. All three main boxes start hidden, so nothing but the frame
// shows until a box is selected.
engine::GameObject* buildScreen(const engine::Template&) {
    engine::GameObject* root = fullScreenRoot("Alliance");
    auto* canvas = root->getComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kSortingOrder);
    root->addComponent<engine::Image>()->setColor({0.08f, 0.1f, 0.16f, 1.0f});
    auto* screen = root->addComponent<GuildUI>();
    engine::Transform* area = root->transform();
    TermText::show(label(area, "title", at({0.5f, 1}, {0, -40}, {500, 50}), 34), "LB_Alliance");
    bind(termButton(area, "btnBack", at({0, 1}, {90, -40}, {140, 56}), "LB_Back"), screen,
         &GuildUI::OnBack);
    // Guild coins are spent in the soft-currency shop.
    bind(termButton(area, "btnShop", at({1, 1}, {-90, -40}, {140, 56}), "LB_Shop"), screen,
         &GuildUI::GoToShop);
    buildListBox(*screen, area);
    // Only the empty frame is made here; the view that attaches to it supplies the contents.
    screen->BoxViewGuild = hiddenPanel(area, "BoxViewGuild", centred({1000, 560}));
    buildGuildInfo(*screen, area);
    buildLogDialog(*screen, area);
    screen->dialogCreate = hiddenPanel(area, "DialogCreateGuild", centred({900, 560}));
    screen->dialogConfirmUnlock = hiddenPanel(area, "DialogConfirmUnlock", centred({700, 400}));
    screen->CanvasCelestial = hiddenPanel(area, "CanvasCelestial", {});
    // These three come last because they receive the finished screen, with its dialogs and the
    // celestial panel already set.
    DialogGuildSettings::buildInto(*screen);
    DialogGuildAdmin::buildInto(*screen);
    NodeCelestial::buildInto(*screen);
    return root;
}

}  // namespace

// Registers the builders under their paths. The rows come before the screen, whose builder looks
// up the log line, the day block and the own chat row. The row for other players' messages is not
// added here, yet the own row is copied from it, so it must be registered before an own row is
// built.
void guild_templates::registerTemplates() {
    engine::Templates::add(kLogLine, &buildLogLine);
    engine::Templates::add(kDayBlock, &buildDayBlock);
    engine::Templates::add(kOwnChatRow, &buildOwnChatRow);
    engine::Templates::add(kEmblem, &buildEmblem);
    engine::Templates::add(kChooserCell, &buildChooserCell);
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + GuildUI::kTemplate, &buildScreen);
}
