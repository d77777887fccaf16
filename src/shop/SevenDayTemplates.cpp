/*
 * Builds popup boards, their rows and cards, and the offer strip as object trees, and registers a
 * builder for each under a template key. Every board starts from boardFrame, which makes the
 * canvas, title and back button; the board's builder then adds a component, points its fields at
 * the new widgets and binds the buttons to its methods. Rows and cards that a board repeats are
 * looked up by key while the board is built, so their keys have to be registered by then. Prices,
 * days and timers are mostly left as placeholders or switched off, for the components to fill
 * later.
 */
#include "shop/SevenDayTemplates.h"

#include <string>

#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shell/rewardPrf.h"
#include "shop/IAPEvent.h"
#include "shop/IAPStoreTemplates.h"
#include "shop/IAP_Dungeon.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_PacketSale.h"
#include "shop/IAP_SALE.h"
#include "shop/Item_7day.h"
#include "shop/SpecialEventBannerPrf.h"
#include "shop/item_welcom_7_day.h"

namespace seven_day_templates {
namespace {

using ui_build::at;
using ui_build::centred;
using ui_build::child;
using ui_build::label;
using ui_build::panel;
using ui_build::Placement;

constexpr engine::Color kDimmer{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kBody{0.12f, 0.15f, 0.26f, 1.0f};
constexpr engine::Color kRow{0.18f, 0.22f, 0.36f, 1.0f};
constexpr engine::Color kFace{0.95f, 0.8f, 0.35f, 1.0f};
constexpr engine::Color kLabel{0.1f, 0.12f, 0.2f, 1.0f};
constexpr engine::Color kBadge{0.9f, 0.15f, 0.15f, 1.0f};
constexpr engine::Color kGlow{1.0f, 0.9f, 0.3f, 0.45f};
constexpr engine::Color kReceived{0.0f, 0.0f, 0.0f, 0.65f};
constexpr engine::Color kLock{0.1f, 0.1f, 0.1f, 0.55f};
constexpr engine::Color kBanner{0.75f, 0.3f, 0.55f, 1.0f};
/// Above the home header, below the popups (as the store screen).
constexpr int kBoardSortingOrder = 20;
constexpr engine::Vec2 kBodySize{1100.0f, 620.0f};
constexpr float kDayRowHeight = 100.0f;
// The size of the registered day card; the seventh day's card is built larger, directly in
// buildCheckInBoard.
constexpr engine::Vec2 kCardSize{130.0f, 210.0f};
constexpr engine::Vec2 kBannerSize{150.0f, 52.0f};
/// Banner to banner, top to bottom.
constexpr float kBannerStep = 58.0f;

// Connects a click to a method of a screen component. The closure holds an ObjRef instead of the
// raw pointer and looks it up at each click, so a click that arrives when the screen is gone does
// nothing. Arguments are stored by value, which is why callers pass a std::string and not a view
// of a local.
template <class Screen, class Method, class... Args>
void bind(engine::Button* button, Screen* screen, Method method, Args... args) {
    const engine::ObjRef<Screen> self = screen;
    button->onClick().add([self, method, args...] {
        if (Screen* shown = self.get()) (shown->*method)(args...);
    });
}

/// A red dot whose node sits on an object that stays active, so that the badge tree still
/// finds it (it looks among active objects) while the dot is off.
C_Node* badge(engine::Transform* parent) {
    engine::GameObject* holder = child(parent, "Noti", at({1, 1}, {-10, -10}, {22, 22}));
    auto* node = holder->addComponent<C_Node>();
    node->noti = panel(holder->transform(), "Dot", {}, kBadge)->gameObject();
    // The node starts with its dot off, so a new board shows no badge until something sets it.
    node->Set(false);
    return node;
}

// Recolours a standard button to the yellow face with dark text. An empty term leaves the caption
// as ui_build made it.
engine::Button* faceButton(engine::Transform* parent, const char* name, const Placement& place,
                           std::string_view term) {
    const ui_build::LabelledButton made = ui_build::button(parent, name, place);
    made.button->getComponent<engine::Image>()->setColor(kFace);
    made.text->setColor(kLabel);
    if (!term.empty()) TermText::show(made.text, term);
    return made.button;
}

/// A board's shared frame: its own canvas over the screens, a dimmer, the body, a title and
/// a back button at the body's top left. Returns the body.
engine::GameObject* boardFrame(engine::GameObject*& root, std::string_view id,
                               engine::Button*& back) {
    // The id is a view with no promise of a terminating zero, so it is copied to a string before
    // c_str is taken.
    root = ui_build::fullScreenRoot(std::string(id).c_str());
    auto* canvas = root->getComponent<engine::Canvas>();
    // The sorting order counts only once the canvas overrides the sorting it would inherit, so
    // both calls are needed to lift the board over the screens.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kBoardSortingOrder);
    // Siblings draw in the order they are added, so the dimmer has to come before the body to stay
    // behind it.
    panel(root->transform(), "Dimmer", {}, kDimmer);
    engine::GameObject* body =
        panel(root->transform(), "Body", centred(kBodySize), kBody)->gameObject();
    // The title's term is derived from the id: "welcome" looks up "LB_welcome". A new board id
    // therefore needs a term of that form.
    TermText::show(label(body->transform(), "Title", at({0.5f, 1}, {0, -40}, {600, 50}), 30),
                   "LB_" + std::string(id));
    const ui_build::LabelledButton close =
        ui_build::button(body->transform(), "BtnBack", at({0, 1}, {60, -40}, {90, 56}));
    close.text->setText("<");
    // The button is handed back without an action; each board's builder binds its own way of
    // closing.
    back = close.button;
    return body;
}

/// An icon of the store's reward icon template under `parent`.
rewardPrf* rewardIcon(engine::Transform* parent, const Placement& place) {
    // Without an instance the result is null, and the card that stores it has no icon, so users of
    // the field must allow for that.
    engine::GameObject* made = engine::Instantiate(iap_templates::kRewardIcon, parent);
    if (!made) return nullptr;
    ui_build::place(*made, parent, place);
    return made->getComponent<rewardPrf>();
}

// A horizontal row for icons or cards. The layout group leaves the children's widths alone and
// only spaces them 10 apart, so each child must bring its own size.
engine::GameObject* iconStrip(engine::Transform* parent, const char* name, const Placement& p,
                              engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    engine::GameObject* strip = child(parent, name, p);
    auto* line = strip->addComponent<engine::HorizontalLayoutGroup>();
    line->setSpacing(10.0f);
    line->setChildControlWidth(false);
    line->setChildForceExpandWidth(false);
    line->setChildAlignment(alignment);
    return strip;
}

// ---- Pack board ---------------------------------------------------------------------------

engine::GameObject* buildPackDayRow() {
    engine::GameObject* root = ui_build::sizedRoot("Item7Day", {1000, kDayRowHeight});
    root->addComponent<engine::Image>()->setColor(kRow);
    // The preferred height is what a layout group reads, so it repeats the root's height to keep
    // the row at 100 inside the list.
    root->addComponent<engine::LayoutElement>()->setPreferredHeight(kDayRowHeight);
    auto* row = root->addComponent<Item_7day>();
    row->txtDay = label(root->transform(), "txtDay", at({0, 0.5f}, {80, 0}, {140, 50}), 28);
    row->Content = iconStrip(root->transform(), "Content", at({0, 0.5f}, {430, 0}, {540, 90}));
    row->ItemPrefab = engine::Templates::find(iap_templates::kRewardIcon);
    engine::Button* claim =
        faceButton(root->transform(), "btnClaim", at({1, 0.5f}, {-130, 0}, {200, 64}), "Claim");
    // The button starts disabled although its action is bound below; a click can reach
    // onClickClaim only after the row has been enabled by other code.
    claim->setInteractable(false);
    row->btnClaim = claim;
    row->noti = badge(claim->transform());
    bind(claim, row, &Item_7day::onClickClaim);
    return root;
}

// One builder serves all four packs. The id reaches only the frame, as the root's name and the
// title's term; the IAP_Dungeon component is not told it here.
engine::GameObject* buildPackBoard(std::string_view id) {
    engine::GameObject* root = nullptr;
    engine::Button* back = nullptr;
    engine::GameObject* body = boardFrame(root, id, back);
    auto* board = root->addComponent<IAP_Dungeon>();
    bind(back, board, &IAP_Dungeon::HideUIEvent);
    board->RefreshText =
        label(body->transform(), "RefreshTime", at({1, 1}, {-250, -40}, {460, 40}), 22);
    const ui_build::LabelledButton buy =
        ui_build::button(body->transform(), "btnPredium", at({0.5f, 0}, {0, 50}, {320, 76}));
    buy.button->getComponent<engine::Image>()->setColor(kFace);
    buy.text->setColor(kLabel);
    // Disabled until the board's own code enables it, so a purchase cannot start from a board that
    // has not been filled.
    buy.button->setInteractable(false);
    board->btnPredium = buy.button;
    bind(buy.button, board, &IAP_Dungeon::btnOnClick);
    // Anchored to all four edges, so the size is relative to the body: 1100 - 40 by 620 - 200
    // gives 1060 by 420. Shifted up by 10, it leaves 110 at the bottom for the buy button, whose
    // top is at 88, and 90 at the top for the title line.
    engine::ScrollRect* scroll =
        ui_build::scrollList(body->transform(), "Scroll", {{0, 0}, {1, 1}, {0, 10}, {-40, -200}});
    board->scroll = scroll;
    board->Content = ui_build::contentOf(*scroll);
    board->ItemPref_7day = engine::Templates::find(kPackDayRow);
    return root;
}

// ---- Check-in board -----------------------------------------------------------------------

engine::GameObject* buildCheckInCard(engine::Vec2 size) {
    // The size is a parameter because the same card is used at two sizes: kCardSize for the
    // template and 200 by 270 for the last day. The layout element repeats it so that the strip's
    // layout has a preferred size to read.
    engine::GameObject* root = ui_build::sizedRoot("WelcomeDay", size);
    root->addComponent<engine::Image>()->setColor(kRow);
    auto* layout = root->addComponent<engine::LayoutElement>();
    layout->setPreferredWidth(size.x);
    layout->setPreferredHeight(size.y);
    auto* card = root->addComponent<item_welcom_7_day>();
    card->textDay = label(root->transform(), "textDay", at({0.5f, 1}, {0, -24}, {size.x, 40}), 24);
    // The order of the children is the drawing order: the glow lies under the reward icon, and the
    // received cover added after the icon lies over it. Both start hidden and ignore raycasts, so
    // they do not take touches from what is beneath them.
    engine::Image* outline = panel(root->transform(), "OutLineImage", {}, kGlow);
    outline->setRaycastTarget(false);
    outline->gameObject()->setActive(false);
    card->OutLineImage = outline->gameObject();
    card->rewardItem = rewardIcon(root->transform(), centred({90, 90}, {0, -10}));
    engine::Image* received = panel(root->transform(), "DisableImage", {}, kReceived);
    received->setRaycastTarget(false);
    TermText::show(label(received->transform(), "Label", {}, 22), "AlreadyRecived");
    received->gameObject()->setActive(false);
    card->DisableImage = received->gameObject();
    return root;
}

engine::GameObject* buildCheckInBoard() {
    engine::GameObject* root = nullptr;
    engine::Button* back = nullptr;
    engine::GameObject* body = boardFrame(root, "welcome", back);
    auto* board = root->addComponent<IAP_Dungeon>();
    bind(back, board, &IAP_Dungeon::HideUIEvent);
    board->txtProgress =
        label(body->transform(), "txtProgress", at({0.5f, 1}, {0, -100}, {600, 40}), 26);
    // Six cards of 130 with five gaps of 10 need 830 of the 840 width. Centred 110 left of the
    // middle, the strip ends at 860 from the body's left edge, and the large card, centred at 970,
    // begins at 870. Changing a card's size or the spacing means checking these sums again.
    engine::GameObject* cards =
        iconStrip(body->transform(), "Content", at({0.5f, 0.5f}, {-110, 10}, {840, kCardSize.y}),
                  engine::TextAnchor::MiddleCenter);
    board->Content = cards;
    board->item_Welcome = engine::Templates::find(kCheckInCard);
    // The last day's card is built directly, not from the template, and placed outside the strip
    // so that the layout group does not arrange it with the others.
    engine::GameObject* last = buildCheckInCard({200, 270});
    ui_build::place(*last, body->transform(), at({1, 0.5f}, {-130, 10}, {200, 270}));
    board->item_Welcome_Day_7 = last->getComponent<item_welcom_7_day>();
    // The claim's action is bound by each redraw.
    engine::Button* claim =
        faceButton(body->transform(), "btnPredium", at({0.5f, 0}, {0, 50}, {320, 76}), "Claim");
    claim->setInteractable(false);
    board->btnPredium = claim;
    return root;
}

// ---- First-purchase package ---------------------------------------------------------------

engine::GameObject* buildFirstPurchaseBoard() {
    // Being static, the id can be used in the captureless lambda below, and it outlives this
    // function.
    static constexpr std::string_view kId = "first_purchase";
    engine::GameObject* root = nullptr;
    engine::Button* back = nullptr;
    engine::GameObject* body = boardFrame(root, kId, back);
    // The package's component sits on the body and is not a board, so closing goes through
    // UiManager, looked up at the time of the click.
    back->onClick().add([] {
        if (UiManager::instance) UiManager::instance->showBoardIAP_Special(false, std::string(kId));
    });
    auto* card = body->addComponent<IAP_PacketPrefabs>();
    card->Container = iconStrip(body->transform(), "Container", centred({700, 90}, {0, 60}),
                                engine::TextAnchor::MiddleCenter);
    card->ItemPref = engine::Templates::find(iap_templates::kRewardIcon);
    card->txtPurchaseCount =
        label(body->transform(), "txtPurchaseCount", at({1, 1}, {-200, -40}, {300, 40}), 22);
    const ui_build::LabelledButton buy =
        ui_build::button(body->transform(), "btn", at({0.5f, 0}, {0, 90}, {320, 76}));
    buy.button->getComponent<engine::Image>()->setColor(kFace);
    buy.text->setColor(kLabel);
    card->btn = buy.button;
    // The button's caption doubles as the price text, so whatever the component writes to txtPrice
    // replaces the caption chosen below.
    card->txtPrice = buy.text;
    // The popup carries its own caption: the store's price when the store lists the
    // package, else the configured free claim's.
    if (const auto price = IAP_PacketPrefabs::priceOf(std::string(kId))) {
        buy.text->setText(*price);
    } else {
        TermText::show(buy.text, "FREE");
    }
    bind(buy.button, card, &IAP_PacketPrefabs::onClick);
    card->noti = badge(buy.button->transform());
    // It has the same place and size as the buy button and is added after it, so when shown it
    // covers the button together with its badge.
    engine::Image* soldOut =
        panel(body->transform(), "SoldOut", at({0.5f, 0}, {0, 90}, {320, 76}), kReceived);
    TermText::show(label(soldOut->transform(), "Label", {}, 28), "LB_SoldOut");
    soldOut->gameObject()->setActive(false);
    card->BG = soldOut->gameObject();
    return root;
}

// ---- Sale board ---------------------------------------------------------------------------

engine::GameObject* buildSaleBoard() {
    constexpr const char* kId = "sale";
    engine::GameObject* root = nullptr;
    engine::Button* back = nullptr;
    engine::GameObject* body = boardFrame(root, kId, back);
    auto* board = root->addComponent<IAP_SALE>();
    board->isSetBlackFriday = true;
    // The id is copied into a std::string that the click handler owns and passes to onBtnBack.
    bind(back, board, &IAP_SALE::onBtnBack, std::string(kId));
    for (std::size_t i = 0; i < IAP_SALE::kPasses.size(); ++i) {
        // The rows sit at 100, -10, -120 and so on from the body's centre; at 90 high, that leaves
        // gaps of 20.
        const float y = 100.0f - 110.0f * static_cast<float>(i);
        engine::Image* line = panel(body->transform(), ("Row" + std::to_string(i)).c_str(),
                                    centred({900, 90}, {0, y}), kRow);
        auto* row = line->gameObject()->addComponent<IAP_PacketSale>();
        // The name's term follows the index: row 0 uses "LB_tab43", row 1 "LB_tab44". Reordering
        // kPasses without the terms would put the wrong name on a row.
        TermText::show(label(line->transform(), "Name", at({0, 0.5f}, {180, 0}, {320, 50}), 26),
                       "LB_tab" + std::to_string(43 + i));
        row->txtOriginal =
            label(line->transform(), "txtOriginal", at({1, 0.5f}, {-380, 0}, {200, 50}), 26);
        row->txtNow = label(line->transform(), "txtNow", at({1, 0.5f}, {-140, 0}, {200, 50}), 30);
        // A dash stands in for both prices until the row is given real ones.
        row->txtOriginal.get()->setText("-");
        row->txtNow.get()->setText("-");
        // Rows are appended in the order of kPasses, so an index means the same pass in both
        // lists.
        board->listPacket.emplace_back(row);
    }
    engine::Button* go =
        faceButton(body->transform(), "BtnGo", at({0.5f, 0}, {0, 50}, {320, 76}), "LB_GoToStore");
    bind(go, board, &IAP_SALE::GoToScene, std::string(kId));
    return root;
}

// ---- Offer strip --------------------------------------------------------------------------

SpecialEventBannerPrf* buildBanner(engine::Transform* parent, std::string_view id, float y) {
    // The one id names the object, identifies the banner, selects its "LB_" term and ends its
    // badge id, so these stay in step.
    const std::string name(id);
    engine::Image* face = panel(parent, name.c_str(), at({0.5f, 1}, {0, y}, kBannerSize), kBanner);
    engine::GameObject* object = face->gameObject();
    auto* button = object->addComponent<engine::Button>();
    auto* banner = object->addComponent<SpecialEventBannerPrf>();
    banner->id = name;
    banner->btn = button;
    TermText::show(label(object->transform(), "Name", at({0.5f, 1}, {0, -20}, {160, 30}), 18),
                   "LB_" + name);
    banner->Txt_Time =
        label(object->transform(), "Txt_Time", at({0.5f, 0}, {0, 16}, {160, 26}), 14);
    // The lock cover is left active, so a banner looks locked until its component hides it. With
    // raycasts off, the cover does not take the touch from the button.
    engine::Image* lock = panel(object->transform(), "LockImg", {}, kLock);
    lock->setRaycastTarget(false);
    banner->LockImg = lock->gameObject();
    banner->noti = badge(object->transform());
    // Off until an answer binds it; the notification form of its id.
    banner->noti.get()->id = std::string(SpecialEventBannerPrf::kBadgeParent) + "#" + name;
    bind(button, banner, &SpecialEventBannerPrf::onClickEvent);
    return banner;
}

}  // namespace

engine::GameObject* buildOfferStrip(std::span<const std::string_view> offers) {
    // Stretched over the home screen; it draws and takes touches only through its banners.
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("SpecialEvents");
    auto* area = static_cast<engine::RectTransform*>(root->transform());
    area->setAnchors({0, 0}, {1, 1});
    area->setSizeDelta({0, 0});
    auto* strip = root->addComponent<IAPEvent>();
    // A column on the home's left, under the header's pass timers.
    const float height = static_cast<float>(offers.size()) * kBannerStep;
    // Subtracting half the height keeps the column's top edge at -270 however many offers there
    // are: six give a height of 348 and a centre at -444.
    engine::GameObject* column = child(
        root->transform(), "Parent", at({0, 1}, {110, -270 - height / 2}, {kBannerSize.x, height}));
    // The first centre is half a step below the column's top, at -29, and the next at -87. Banners
    // 52 high on a step of 58 leave gaps of 6.
    float y = -kBannerStep / 2;
    for (const std::string_view id : offers) {
        // The reference is valid only until dicObj grows again, so the entry is completed within
        // its own pass of the loop.
        DicObjSpecial& entry = strip->dicObj.emplace_back();
        entry.name = id;
        entry.obj = buildBanner(column->transform(), id, y);
        y -= kBannerStep;
    }
    // Only the column is hidden; the root that carries IAPEvent is not switched off, and Parent
    // gives it the object to show.
    column->setActive(false);
    strip->Parent = column;
    return root;
}

// Registers the builders under their keys. Apart from "welcome", each board's id is also in
// kOffers, so a new offer needs both a board here and an entry there.
void registerTemplates() {
    engine::Templates::add(kPackDayRow, [](const engine::Template&) { return buildPackDayRow(); });
    engine::Templates::add(kCheckInCard,
                           [](const engine::Template&) { return buildCheckInCard(kCardSize); });
    // UiManager finds the boards among the "Other/" templates.
    const std::string boards = "Other/Scenes/7_Days/";
    engine::Templates::add(boards + "welcome",
                           [](const engine::Template&) { return buildCheckInBoard(); });
    // Each closure captures its own pack id by value. The view points to a string literal, so it
    // remains valid after the loop; the first key is "Other/Scenes/7_Days/anese_7_day".
    for (const std::string_view pack : kPacks)
        engine::Templates::add(boards + std::string(pack),
                               [pack](const engine::Template&) { return buildPackBoard(pack); });
    engine::Templates::add(boards + "first_purchase",
                           [](const engine::Template&) { return buildFirstPurchaseBoard(); });
    engine::Templates::add(boards + "sale",
                           [](const engine::Template&) { return buildSaleBoard(); });
    engine::Templates::add(kOfferStrip,
                           [](const engine::Template&) { return buildOfferStrip(kOffers); });
}

}  // namespace seven_day_templates
