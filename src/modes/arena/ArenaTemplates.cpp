// The arena's widget trees: the screen "Scenes/Arena" with its popups, and its rows.
#include <string>

#include "connection/AvaPrf.h"
#include "data/QuickFunction.h"
#include "modes/arena/ArenaReward.h"
#include "modes/arena/ArenaUI.h"
#include "modes/arena/ItemArenaChallenge.h"
#include "modes/arena/ItemArenaRank.h"
#include "modes/arena/ItemArenaRecord.h"
#include "modes/arena/ItemArenaReward.h"
#include "modes/arena/PopupBuyTicket.h"
#include "modes/arena/PopupChallenge.h"
#include "modes/arena/PopupRecords.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "shell/UiBuild.h"
#include "shell/UiRecyclingList.h"

namespace {

using namespace ui_build;

// Template paths, looked up while a tree is being built, so these templates must be registered
// before a screen or row that uses them is created.
constexpr const char* kAvatarTemplate = "Prefabs/Profile/AvaPrf";
constexpr const char* kHeroTemplate = "Prefabs/C_HeroLH";
constexpr const char* kRewardTemplate = "Prefabs/rewardPrf";
constexpr engine::Color kRowColour{0.16f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color kBoxColour{0.1f, 0.12f, 0.2f, 1.0f};
constexpr engine::Color kRankTint{0.85f, 0.7f, 0.3f, 1.0f};
// Shared by the rank, challenge and record rows; the x positions inside those rows are chosen for
// this width of 760.
constexpr engine::Vec2 kRowSize{760, 110};
constexpr float kOwnCardScale = 0.66f;

// Puts a shared avatar into a row, `position` being measured from the middle of the parent's left
// edge. The 100 by 100 template is scaled by 0.55 and so covers 55 by 55. If the template cannot
// be instantiated the result is an empty reference, and the row is built without an avatar.
engine::ObjRef<AvaPrf> avatarAt(engine::Transform* parent, engine::Vec2 position) {
    engine::GameObject* made =
        engine::Instantiate(QuickFunction::getAssetPref(kAvatarTemplate), parent);
    if (!made) return {};
    place(*made, parent, at({0, 0.5f}, position, {100, 100}));
    made->transform()->setLocalScale({0.55f, 0.55f, 1.0f});
    return made->getComponent<AvaPrf>();
}

// Connects a button to a member function of its owner that takes no arguments. The click handler
// holds an ObjRef and not the raw pointer, so a tap after the owner is gone does nothing. Handlers
// are added, not replaced: binding a button twice would run both actions.
template <class Owner, class Action>
void bind(engine::Button* button, Owner* owner, Action action) {
    const engine::ObjRef<Owner> self = owner;
    button->onClick().add([self, action] {
        if (Owner* shown = self.get()) (shown->*action)();
    });
}

// A button with a fixed caption, used for symbols and plain words; termTap is the counterpart for
// captions that come from a term.
template <class Owner, class Action>
engine::Button* tap(engine::Transform* parent, const char* name, const char* caption,
                    const Placement& where, Owner* owner, Action action) {
    const LabelledButton made = button(parent, name, where);
    made.text->setText(caption);
    bind(made.button, owner, action);
    return made.button;
}

// `term` is a key such as "LB_Reward", not the text to show.
template <class Owner, class Action>
engine::Button* termTap(engine::Transform* parent, const char* name, const char* term,
                        const Placement& where, Owner* owner, Action action) {
    engine::Button* made = termButton(parent, name, where, term);
    bind(made, owner, action);
    return made;
}

/// A hidden popup over a dimmer; its panel is returned.
engine::Transform* popup(engine::GameObject* root, engine::Vec2 size) {
    // Hidden before its contents are made, so the popup does not appear along with the screen; it
    // has to be activated to be seen.
    root->setActive(false);
    // Made before the panel, so it is drawn behind the panel and over whatever lies below the
    // popup.
    panel(root->transform(), "Dimmer", {}, {0, 0, 0, 0.6f});
    return panel(root->transform(), "Panel", centred(size), kBoxColour)->transform();
}

// `x` counts from the row's left edge and `y` from its middle: the names at y 20 sit above the
// powers at y -24.
engine::Text* rowText(engine::Transform* row, const char* name, float x, float y, float width) {
    return label(row, name, at({0, 0.5f}, {x, y}, {width, 40}), 24);
}

/// A horizontal strip of tiles that keep their own size.
engine::HorizontalLayoutGroup* tileStrip(engine::GameObject& box) {
    // Only the gap is set by the layout: three tiles get two gaps of 10. With size control and
    // expansion off, a few tiles are not stretched to fill the box.
    auto* layout = box.addComponent<engine::HorizontalLayoutGroup>();
    layout->setSpacing(10);
    layout->setChildControlWidth(false);
    layout->setChildControlHeight(false);
    layout->setChildForceExpandWidth(false);
    layout->setChildForceExpandHeight(false);
    return layout;
}

// ---- Rows ---------------------------------------------------------------------------------

void buildRankFields(engine::Transform* row, ItemArenaRank& item) {
    item.imgRank = picture(row, "imgRank", at({0, 0.5f}, {50, 0}, {70, 70}));
    // The medal shows once the row's rank names one: a medal without its picture is a white box.
    item.imgRank->gameObject()->setActive(false);
    // Takes the same spot as the medal, since a rank is shown by one or the other.
    item.txtRank = rowText(row, "txtRank", 50, 0, 90);
    item.avatar = avatarAt(row, {160, 0});
    item.txtName = rowText(row, "txtName", 360, 20, 260);
    item.txtPower = rowText(row, "txtPower", 360, -24, 260);
    item.txtPoint = rowText(row, "txtPoint", 620, 0, 200);
}

// Used in two ways: as the template for the rank list and, called directly, as the player's own
// card on the main panel. A change to the layout affects both.
engine::GameObject* buildRankRow() {
    engine::GameObject* root = sizedRoot("ItemArenaRank", kRowSize);
    root->addComponent<engine::Image>()->setColor(kRowColour);
    auto* item = root->addComponent<ItemArenaRank>();
    // The button sits on the root, so the whole row can be tapped.
    bind(root->addComponent<engine::Button>(), item, &ItemArenaRank::OnClick);
    buildRankFields(root->transform(), *item);
    return root;
}

engine::GameObject* buildChallengeRow() {
    engine::GameObject* root = sizedRoot("ItemArenaChallenge", kRowSize);
    root->addComponent<engine::Image>()->setColor(kRowColour);
    auto* item = root->addComponent<ItemArenaChallenge>();
    engine::Transform* row = root->transform();
    item->avatar = avatarAt(row, {70, 0});
    item->txtName = rowText(row, "txtName", 270, 20, 260);
    item->txtPower = rowText(row, "txtPower", 270, -24, 260);
    item->txtPoint = rowText(row, "txtPoint", 480, 0, 160);
    const LabelledButton attack = button(row, "BtnAttack", at({1, 0.5f}, {-100, 0}, {160, 70}));
    // No caption is set here; the label is handed to the item, which is left to fill it.
    item->txtPlay = attack.text;
    bind(attack.button, item, &ItemArenaChallenge::OnTouchAttack);
    return root;
}

// Differs from the rank row in having a status picture in place of the medal, a time column and a
// replay button, so its columns are narrower and start further left.
engine::GameObject* buildRecordRow() {
    engine::GameObject* root = sizedRoot("ItemArenaRecord", kRowSize);
    root->addComponent<engine::Image>()->setColor(kRowColour);
    auto* item = root->addComponent<ItemArenaRecord>();
    engine::Transform* row = root->transform();
    item->imgStatus = picture(row, "imgStatus", at({0, 0.5f}, {40, 0}, {60, 60}));
    item->avatar = avatarAt(row, {140, 0});
    item->txtName = rowText(row, "txtName", 330, 20, 240);
    item->txtPower = rowText(row, "txtPower", 330, -24, 240);
    item->txtPoint = rowText(row, "txtPoint", 500, 0, 100);
    item->txtTime = rowText(row, "txtTime", 620, 0, 160);
    tap(row, "BtnReplay", ">", at({1, 0.5f}, {-50, 0}, {80, 70}), item,
        &ItemArenaRecord::OnTouchReplay);
    return root;
}

engine::GameObject* buildRewardRow() {
    engine::GameObject* root = sizedRoot("ItemArenaReward", {760, 130});
    root->addComponent<engine::Image>()->setColor(kRowColour);
    auto* item = root->addComponent<ItemArenaReward>();
    item->txtRank = rowText(root->transform(), "txtRank", 100, 0, 180);
    // The tiles start at 0.28 of the width, 0.28 × 760 = 212.8, which leaves the left part of the
    // row to the rank text.
    engine::GameObject* tiles =
        child(root->transform(), "content", {{0.28f, 0.05f}, {0.98f, 0.95f}, {}, {}});
    tileStrip(*tiles);
    item->content = tiles->transform();
    // The item receives the reward template and the strip as its `content`; no tiles are made at
    // build time.
    item->rewardPrf = QuickFunction::getAssetPref(kRewardTemplate);
    return root;
}

// ---- Popups -------------------------------------------------------------------------------

void tintList(const engine::ScrollRect& scroll) {
    // The scroll view and its viewport can each carry a background image, so both are coloured; a
    // part without an image is skipped.
    for (engine::GameObject* part : {scroll.gameObject(), scroll.viewport()->gameObject()})
        if (auto* background = part->getComponent<engine::Image>())
            background->setColor(kBoxColour);
}

// Makes a tinted scroll list and returns the node its rows belong under. Rows must go there and
// not under the scroll view itself, or they would not scroll. The scroll view is also stored in
// `scrollOut` unless that is null.
engine::ObjRef<engine::Transform> listIn(engine::Transform* parent, const char* name,
                                         const Placement& where,
                                         engine::ObjRef<engine::ScrollRect>* scrollOut) {
    engine::ScrollRect* scroll = scrollList(parent, name, where);
    tintList(*scroll);
    if (scrollOut) *scrollOut = scroll;
    return contentOf(*scroll)->transform();
}

void buildChallengePopup(engine::Transform* parent, ArenaUI& screen) {
    engine::GameObject* root = child(parent, "PopupChallenge");
    auto* popupChallenge = root->addComponent<PopupChallenge>();
    engine::Transform* body = popup(root, {900, 620});
    popupChallenge->txtTicket = label(body, "txtTicket", at({0, 1}, {160, -40}, {220, 50}), 28);
    // The list spans 0.05 to 0.95 of the 900 wide panel, which is 810 and so leaves room for rows
    // of 760. Above it is space for the ticket line, below it for the refresh button.
    popupChallenge->content = listIn(
        body, "scrollChallenge", {{0.05f, 0.15f}, {0.95f, 0.86f}, {}, {}}, &popupChallenge->scroll);
    popupChallenge->itemPrefab = QuickFunction::getAssetPref(ItemArenaChallenge::kTemplate);
    tap(body, "BtnBuyTicket", "+", at({0, 1}, {300, -40}, {70, 60}), popupChallenge,
        &PopupChallenge::OnTouchBuyTicket);
    // This button is kept by the popup, unlike the others here, so that its state can be changed
    // later.
    popupChallenge->btnRefresh =
        tap(body, "BtnRefresh", "Refresh", at({0.5f, 0}, {0, 50}, {220, 70}), popupChallenge,
            &PopupChallenge::OnTouchRefresh);
    tap(body, "BtnClose", "X", at({1, 1}, {-50, -40}, {70, 60}), popupChallenge,
        &PopupChallenge::OnTouchClose);
    screen.popupChallenge = popupChallenge;
}

// The popup only gets its labels and buttons here; count and price stay without text until
// PopupBuyTicket writes them.
void buildBuyTicketPopup(engine::Transform* parent, ArenaUI& screen) {
    engine::GameObject* root = child(parent, "PopupBuyTicket");
    auto* buy = root->addComponent<PopupBuyTicket>();
    engine::Transform* body = popup(root, {700, 460});
    buy->txtCount = label(body, "txtCount", centred({160, 60}, {0, 60}), 32);
    buy->txtPrice = label(body, "txtPrice", centred({400, 50}, {0, -30}), 28);
    tap(body, "BtnSub", "-", centred({80, 70}, {-180, 60}), buy, &PopupBuyTicket::OnTouchSubItem);
    tap(body, "BtnAdd", "+", centred({80, 70}, {180, 60}), buy, &PopupBuyTicket::OnTouchAddItem);
    tap(body, "BtnConfirm", "OK", centred({200, 70}, {-120, -150}), buy,
        &PopupBuyTicket::OnTouchConfirm);
    tap(body, "BtnClose", "X", centred({200, 70}, {120, -150}), buy, &PopupBuyTicket::OnTouchClose);
    screen.popupBuyTicket = buy;
}

void buildRecordsPopup(engine::Transform* parent, ArenaUI& screen) {
    engine::GameObject* root = child(parent, "PopupRecords");
    auto* records = root->addComponent<PopupRecords>();
    engine::Transform* body = popup(root, {900, 620});
    // The one list here built as a recycling list, so its rows are managed by that component. This
    // is why listIn is not used and the scroll view, content and tint are set up by hand.
    engine::RecyclingList* rows =
        recyclingList(body, "scrollRecords", {{0.05f, 0.05f}, {0.95f, 0.86f}, {}, {}});
    // The scroll view is a component of the same object as the recycling list, so it is fetched
    // from there.
    auto* scroll = rows->gameObject()->getComponent<engine::ScrollRect>();
    tintList(*scroll);
    records->scroll = scroll;
    records->content = contentOf(*scroll)->transform();
    records->itemPrefab = QuickFunction::getAssetPref(ItemArenaRecord::kTemplate);
    // Gives the popup the recycling list itself, in addition to the scroll view and content.
    records->setRows(*rows);
    // Made after the list and so drawn over it. The popup gets the label's object, which lets it
    // show or hide the placeholder as a whole.
    engine::Text* empty = label(body, "nodeEmpty", centred({600, 60}), 28);
    empty->setText("-");
    records->nodeEmpty = empty->gameObject();
    tap(body, "BtnClose", "X", at({1, 1}, {-50, -40}, {70, 60}), records,
        &PopupRecords::OnTouchClose);
    screen.popupRecords = records;
}

// One tab's list in a box of its own. Both boxes cover the same area, and ArenaReward::openTab
// shows one while hiding the other.
ArenaReward::TabList rewardList(engine::Transform* body, const char* name) {
    ArenaReward::TabList list;
    engine::GameObject* box = child(body, name, {{0.05f, 0.05f}, {0.95f, 0.62f}, {}, {}});
    list.box = box;
    list.content = listIn(box->transform(), "scroll", {}, &list.scroll);
    return list;
}

// The panel is split into bands by height: lists from 0.05 to 0.62, tabs from 0.63 to 0.71, header
// from 0.72 to 0.9. At a height of 660 the lists end at 409.2 and the tabs start at 415.8, so
// moving one band means checking its neighbours.
void buildRewardPopup(engine::Transform* parent, ArenaUI& screen) {
    engine::GameObject* root = child(parent, "ArenaReward");
    root->setActive(false);
    panel(root->transform(), "Dimmer", {}, {0, 0, 0, 0.6f});
    engine::Transform* body =
        panel(root->transform(), "Panel", centred({900, 660}), kBoxColour)->transform();
    // Built inactive: the popup reads its tiers and header when first shown.
    auto* reward = root->addComponent<ArenaReward>();
    // Holds the player's card; ArenaReward::SetHeader fills these fields.
    engine::GameObject* header = child(body, "Header", {{0.05f, 0.72f}, {0.95f, 0.9f}, {}, {}});
    engine::Transform* top = header->transform();
    reward->imgRank = picture(top, "imgRank", at({0, 0.5f}, {50, 0}, {70, 70}));
    reward->txtRank = rowText(top, "txtRank", 60, 0, 120);
    reward->avatar = avatarAt(top, {180, 0});
    reward->txtName = rowText(top, "txtName", 380, 20, 260);
    reward->txtPower = rowText(top, "txtPower", 380, -24, 260);
    reward->txtPoint = rowText(top, "txtPoint", 640, 0, 180);
    engine::GameObject* tabs = child(body, "Tabs", {{0.05f, 0.63f}, {0.95f, 0.71f}, {}, {}});
    const LabelledButton dailyTab =
        button(tabs->transform(), "TabDaily", at({0.25f, 0.5f}, {}, {300, 60}));
    dailyTab.text->setText("Daily");
    bind(dailyTab.button, reward, &ArenaReward::OnTouchDaily);
    // Must stay the only other child of the tab bar. ArenaReward moves the tabs to sibling index 0
    // or 2, which are the first and last places only with exactly three children.
    child(tabs->transform(), "Divider", at({0.5f, 0.5f}, {}, {2, 60}));
    const LabelledButton seasonTab =
        button(tabs->transform(), "TabSeason", at({0.75f, 0.5f}, {}, {300, 60}));
    seasonTab.text->setText("Season");
    bind(seasonTab.button, reward, &ArenaReward::OnTouchSeason);
    // The popup keeps the buttons' own images, because a tab change swaps the sprite and reorders
    // the object that carries it.
    reward->TabDaily = dailyTab.button->gameObject()->getComponent<engine::Image>();
    reward->TabSeason = seasonTab.button->gameObject()->getComponent<engine::Image>();
    reward->daily = rewardList(body, "boxDaily");
    reward->season = rewardList(body, "boxSeason");
    reward->itemPrefab = QuickFunction::getAssetPref(ItemArenaReward::kTemplate);
    tap(body, "BtnClose", "X", at({1, 1}, {-50, -40}, {70, 60}), reward,
        &ArenaReward::OnTouchClose);
    screen.popupReward = reward;
}

// ---- The main panel -----------------------------------------------------------------------

void buildMainPanel(engine::Transform* parent, ArenaUI& screen) {
    // Builds the visible base of the screen: back button, time and reward button at the top, the
    // player's rank and team on the left, the rank list on the right and the action buttons along
    // the bottom. The references stored in `screen` are what ArenaUI works with later.
    engine::GameObject* main = child(parent, "MainPanel");
    screen.mainPanel = main;
    engine::Transform* body = main->transform();
    tap(body, "BtnBack", "<", at({0, 1}, {80, -50}, {120, 60}), &screen, &ArenaUI::OnBack);
    screen.txtTime = label(body, "txtTime", at({0.5f, 1}, {0, -50}, {500, 50}), 28);
    termTap(body, "BtnReward", "LB_Reward", at({1, 1}, {-120, -50}, {200, 60}), &screen,
            &ArenaUI::OnTouchReward);

    engine::GameObject* card = child(body, "MyRank", {{0.02f, 0.55f}, {0.42f, 0.88f}, {}, {}});
    engine::Transform* left = card->transform();
    screen.imgRank = picture(left, "imgRank", centred({160, 160}, {0, 60}));
    screen.imgRank.get()->setColor(kRankTint);
    // Centred on the same point as the rank picture, as an alternative to it, so the two are not
    // meant to show together.
    screen.txtUnranked = label(left, "txtUnranked", centred({400, 100}, {0, 60}), 80);
    screen.txtRankName = label(left, "txtRankName", centred({400, 40}, {0, -40}), 28);
    screen.txtPoint = label(left, "txtPoint", centred({400, 40}, {0, -90}), 28);
    // Built directly instead of through the template, then placed under the panel. Its anchor is
    // the middle of the left column, (0.02 + 0.42) / 2 = 0.22, and lies halfway between the rank
    // box ending at 0.55 and the team box starting at 0.35. Scaled by 0.66, the 760 by 110 row
    // covers 501.6 by 72.6.
    engine::GameObject* own = buildRankRow();
    place(*own, body, at({0.22f, 0.45f}, {}, kRowSize));
    // A list row's layout at two thirds of its size fits the left column beside the list.
    own->transform()->setLocalScale({kOwnCardScale, kOwnCardScale, 1.0f});
    screen.myRankCard = own->getComponent<ItemArenaRank>();

    engine::GameObject* team = child(body, "boxTeam", {{0.02f, 0.12f}, {0.42f, 0.35f}, {}, {}});
    tileStrip(*team);
    screen.boxTeam = team;
    // The strip is both the box and the parent of the hero tiles, so the same object is stored
    // twice: as an object and as a transform.
    screen.contentTeam = team->transform();
    screen.heroLHPrefab = QuickFunction::getAssetPref(kHeroTemplate);

    screen.contentRank =
        listIn(body, "scrollRank", {{0.45f, 0.14f}, {0.98f, 0.88f}, {}, {}}, &screen.scrollRank);
    screen.rankPrefab = QuickFunction::getAssetPref(ItemArenaRank::kTemplate);

    // The three bottom buttons are centred at -250, 0 and 250 with widths of 240, 200 and 240,
    // which leaves gaps of 30. A wider button needs new positions. Only this one is kept by the
    // screen.
    screen.btnChallenge =
        termTap(body, "BtnChallenge", "LB_Challenge", at({0.5f, 0}, {250, 60}, {240, 70}), &screen,
                &ArenaUI::OnTouchChallenge);
    termTap(body, "BtnFormation", "LB_Formation", at({0.5f, 0}, {-250, 60}, {240, 70}), &screen,
            &ArenaUI::OnTouchFormation);
    termTap(body, "BtnRecord", "LB_Record", at({0.5f, 0}, {0, 60}, {200, 70}), &screen,
            &ArenaUI::OnTouchRecord);
}

}  // namespace

// Builds the complete arena screen and returns it inactive; the caller has to activate it.
engine::GameObject* ArenaUI::build() {
    engine::GameObject* root = fullScreenRoot("Arena");
    // Switched off before ArenaUI and the popups are added, so none of them starts while
    // references are still being filled in.
    root->setActive(false);
    panel(root->transform(), "Background", {}, {0.14f, 0.1f, 0.18f, 1.0f});
    auto* screen = root->addComponent<ArenaUI>();
    buildMainPanel(root->transform(), *screen);
    // Children added later are drawn on top, so the order of these calls is the stacking order:
    // the battle setup covers the main panel, and the popups cover both.
    screen->setupPanel = SetupBattlteArenaUI::build(root->transform());
    buildChallengePopup(root->transform(), *screen);
    buildBuyTicketPopup(root->transform(), *screen);
    buildRecordsPopup(root->transform(), *screen);
    buildRewardPopup(root->transform(), *screen);
    return root;
}

// Registers builders, not finished trees: a builder makes a new tree when it is called. The popups
// look up the row templates while the screen is being built, so this has to run before the screen
// is first created.
void ArenaUI::registerTemplates() {
    engine::Templates::add(ItemArenaRank::kTemplate,
                           [](const engine::Template&) { return buildRankRow(); });
    engine::Templates::add(ItemArenaChallenge::kTemplate,
                           [](const engine::Template&) { return buildChallengeRow(); });
    engine::Templates::add(ItemArenaRecord::kTemplate,
                           [](const engine::Template&) { return buildRecordRow(); });
    engine::Templates::add(ItemArenaReward::kTemplate,
                           [](const engine::Template&) { return buildRewardRow(); });
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + kTemplate,
                           [](const engine::Template&) { return build(); });
}
