/*
 * Builds the shop screen, its tab button and its slot card in code, and registers the three
 * builders as templates. buildScreen creates the root with its ShopUI first, then passes that
 * object to the smaller builders, which create the widgets and store references to them in its
 * fields. Touches are bound through weak-style references, so a button whose target is gone does
 * nothing. In the placements, the first pair is the anchor, the second the offset of the centre
 * from it and the third the size.
 */
#include "shop/ShopUITemplates.h"

#include <array>
#include <string>

#include "heroes/ItemAttribute.h"
#include "platform/core/Templates.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "shell/Bezier.h"
#include "shell/C_Enum.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shop/BoxConfirmRefresh.h"
#include "shop/BtnInShop.h"
#include "shop/BuyEquipsStore.h"
#include "shop/BuyItemStore.h"
#include "shop/ItemInShop.h"
#include "shop/ShopUI.h"

namespace shop_templates {
namespace {

using ui_build::at;
using ui_build::centred;
using ui_build::child;
using ui_build::label;
using ui_build::panel;
using ui_build::Placement;
using ui_build::termButton;

constexpr engine::Color kBackground{0.16f, 0.12f, 0.1f, 1.0f};
constexpr engine::Color kCard{0.32f, 0.25f, 0.2f, 1.0f};
constexpr engine::Color kFrame{0.45f, 0.38f, 0.3f, 1.0f};
constexpr engine::Color kTab{0.55f, 0.4f, 0.25f, 1.0f};
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kBox{0.24f, 0.2f, 0.18f, 1.0f};
constexpr engine::Color kSoldOut{0.05f, 0.05f, 0.05f, 0.7f};
constexpr engine::Color kDiscount{0.85f, 0.15f, 0.15f, 1.0f};
constexpr engine::Vec2 kCardSize{180.0f, 210.0f};
constexpr engine::Vec2 kTabSize{150.0f, 60.0f};
/// The five counters: currency and its field on the screen.
constexpr std::array<std::pair<const char*, engine::ObjRef<engine::Text> ShopUI::*>, 5> kCounters =
    {{{"MON1000", &ShopUI::txtDiamond},
      {"MON1001", &ShopUI::txtGold},
      {"MON1014", &ShopUI::txtAlianceCoin},
      {"MON1015", &ShopUI::txtRetierCoin},
      {"MON1016", &ShopUI::txtHunter}}};
/// The currency each shop takes, shown in its currency box (index = shop id).
constexpr std::array<const char*, 4> kShopCurrency = {"MON1001", "MON1014", "MON1015", "MON1016"};

// Captures a reference and not the raw pointer, because the button may be pressed after its target
// was destroyed. The method must take no arguments; handlers that need one use their own lambda.
template <class Target, class Method>
void bind(engine::Button* button, Target* target, Method method) {
    button->onClick().add([self = engine::ObjRef<Target>(target), method] {
        if (Target* alive = self.get()) (alive->*method)();
    });
}

/// A hidden popup over the whole screen: a dimmer and a centred box of `size`.
engine::GameObject* popupRoot(engine::Transform* parent, const char* name, engine::Vec2 size,
                              engine::Transform*& box) {
    // The caller receives the root as the result and the inner box through `box`; components go on
    // the root, widgets into the box.
    engine::GameObject* root = child(parent, name);
    // The dimmer's button gets no action, so a touch outside the box does not close the popup.
    panel(root->transform(), "Dimmer", {}, kDim)->gameObject()->addComponent<engine::Button>();
    box = panel(root->transform(), "Box", centred(size), kBox)->transform();
    // Popups start hidden; ShopUI shows them from BuyItem and OnRefreshStore.
    root->setActive(false);
    return root;
}

void closeButton(engine::Transform* box, engine::GameObject* popup) {
    // Centred 36 pixels in from the top right corner with a half size of 26, which leaves a margin
    // of 10.
    const auto made = ui_build::button(box, "BtnClose", at({1, 1}, {-36, -36}, {52, 52}));
    made.text->setText("X");
    // Only hides the popup. The slot remembered in ShopUI::curBuyItem stays as it is.
    made.button->onClick().add([self = engine::ObjRef<engine::GameObject>(popup)] {
        if (engine::GameObject* shown = self.get()) shown->setActive(false);
    });
}

// Shared by both buy popups, which differ in size, so places are measured from the top left corner
// and the bottom centre. The price icon spans -90 to -50 and the text -50 to 90, so the pair meets
// without overlap and is centred in the box.
StoreOfferView offerViewIn(engine::Transform* box) {
    StoreOfferView view;
    view.nodeItemReward = child(box, "NodeItemReward", at({0, 1}, {110, -120}, {130, 130}));
    view.iconPrice = ui_build::picture(box, "IconPrice", at({0.5f, 0}, {-70, 130}, {40, 40}));
    view.itemPrice = label(box, "ItemPrice", at({0.5f, 0}, {20, 130}, {140, 40}), 26);
    return view;
}

void buildItemPopup(engine::Transform* parent, ShopUI& shop) {
    engine::Transform* box = nullptr;
    engine::GameObject* root = popupRoot(parent, "PopupBuyItem", {620, 420}, box);
    auto* popup = root->addComponent<BuyItemStore>();
    // Looked up while the screen is being built, so the reward template has to be registered by
    // then.
    popup->afkPrefab = engine::Templates::find("Prefabs/rewardPrf");
    popup->offerView = offerViewIn(box);
    // The reward icon ends at x 175 (110 + 65) and the texts start at 190 (390 - 200), ending at
    // 590 in a box 620 wide. A wider icon or text must keep that gap.
    popup->itemName = label(box, "ItemName", at({0, 1}, {390, -80}, {400, 44}), 28);
    popup->itemDesc = label(box, "ItemDesc", at({0, 1}, {390, -160}, {400, 100}), 20);
    bind(termButton(box, "BtnPurchase", at({0.5f, 0}, {0, 60}, {220, 64}), "LB_Buy"), popup,
         &BuyItemStore::OnTouchPurchase);
    closeButton(box, root);
    shop.popupBuyItem = popup;
}

void buildEquipsPopup(engine::Transform* parent, ShopUI& shop) {
    engine::Transform* box = nullptr;
    engine::GameObject* root = popupRoot(parent, "PopupBuyEquips", {720, 520}, box);
    auto* popup = root->addComponent<BuyEquipsStore>();
    popup->AfkPrefab = engine::Templates::find("Prefabs/rewardPrf");
    popup->ItemAttribute = engine::Templates::find(ItemAttribute::kTemplate);
    popup->offerView = offerViewIn(box);
    popup->itemName = label(box, "ItemName", at({0, 1}, {430, -60}, {440, 44}), 28);
    popup->itemTier = label(box, "ItemTier", at({0, 1}, {330, -110}, {240, 36}), 20);
    popup->iconClass = ui_build::picture(box, "IconClass", at({0, 1}, {480, -110}, {36, 36}));
    popup->textClass = label(box, "TextClass", at({0, 1}, {580, -110}, {160, 36}), 20);
    popup->itemDesc = label(box, "ItemDesc", at({0, 1}, {430, -150}, {440, 30}), 18);
    // The rows take the space from 170 to 330 pixels down, between the description, which ends at
    // 165, and the price row, which starts at 370 in this box of 520.
    engine::GameObject* rows = child(box, "ContentAttribute", at({0, 1}, {430, -250}, {440, 160}));
    auto* column = rows->addComponent<engine::VerticalLayoutGroup>();
    column->setSpacing(4.0f);
    // Keeps a few attribute rows together and not stretched over the whole 160 pixels.
    column->setChildForceExpandHeight(false);
    popup->ContentAttribute = rows;
    bind(termButton(box, "BtnPurchase", at({0.5f, 0}, {0, 60}, {220, 64}), "LB_Buy"), popup,
         &BuyEquipsStore::OnTouchPurchase);
    closeButton(box, root);
    shop.popupBuyEquips = popup;
}

void buildRefreshBox(engine::Transform* parent, ShopUI& shop) {
    engine::Transform* box = nullptr;
    // This popup has no close button; it is left through its two buttons, which sit 60 pixels
    // apart (-30 to 30).
    engine::GameObject* root = popupRoot(parent, "BoxConfirm", {620, 320}, box);
    auto* confirm = root->addComponent<BoxConfirmRefresh>();
    ui_build::picture(box, "IconDiamond", at({1, 1}, {-150, -40}, {36, 36}),
                      "Sprites/moneys/MON1000");
    confirm->txtDiamond = label(box, "TxtDiamond", at({1, 1}, {-80, -40}, {100, 36}), 22);
    confirm->txtNotice = label(box, "TxtNotice", centred({560, 120}, {0, 20}), 24);
    engine::Button* yes =
        termButton(box, "BtnConfirm", at({0.5f, 0}, {-130, 60}, {200, 64}), "Confirm");
    bind(yes, confirm, &BoxConfirmRefresh::OntouchConfirm);
    confirm->btnConfirm = yes;
    bind(termButton(box, "BtnCancel", at({0.5f, 0}, {130, 60}, {200, 64}), "LB_Cancel"), confirm,
         &BoxConfirmRefresh::OntouchCancel);
    shop.boxConfirm = confirm;
}

void buildCounters(engine::Transform* top, ShopUI& shop) {
    float x = 420.0f;
    // The counters are placed 160 apart, at x 420, 580, 740, 900 and 1060. Each icon starts at x -
    // 18 and its text ends at x + 120, so 22 pixels remain before the next one and the row ends at
    // 1180.
    for (const auto& [currency, field] : kCounters) {
        ui_build::picture(top, "Icon", at({0, 1}, {x, -40}, {36, 36}),
                          std::string("Sprites/moneys/") + currency);
        // The member pointer from kCounters chooses the ShopUI field, so a counter is added by a
        // row in the table and needs a matching field; updateMoney must also fill it.
        shop.*field = label(top, currency, at({0, 1}, {x + 70, -40}, {100, 36}), 22);
        x += 160.0f;
    }
}

void buildShopBoxes(engine::Transform* top, ShopUI& shop) {
    // The index is the shop id and also addresses arrBoxCoin and arrTextTimer, which hold four
    // entries each. A longer currency list needs those arrays enlarged as well.
    for (std::size_t id = 0; id < kShopCurrency.size(); ++id) {
        // All boxes lie on the same spot, so only one may be visible at a time;
        // ShopUI::ActiveBoxMoney switches them.
        engine::GameObject* box =
            panel(top, "BoxCoin", at({1, 1}, {-170, -110}, {300, 56}), kFrame)->gameObject();
        ui_build::picture(box->transform(), "Icon", at({0, 0.5f}, {34, 0}, {40, 40}),
                          std::string("Sprites/moneys/") + kShopCurrency[id]);
        const auto name = C_Enum::moneyNameOf(kShopCurrency[id]);
        // A currency without a known name gets an empty label.
        label(box->transform(), "Name", at({0, 0.5f}, {170, 0}, {220, 40}), 20)
            ->setText(std::string(name.value_or("")));
        // Box 0 starts visible to match curId, which Awake sets to 0.
        box->setActive(id == 0);
        shop.arrBoxCoin[id] = box;
        engine::Text* timer = label(top, "TextTimer", at({0, 0}, {220, 40}, {380, 40}), 22);
        // The four timers share one place with TimeRefresh, so they start hidden to keep the texts
        // from lying over each other.
        timer->gameObject()->setActive(false);
        shop.arrTextTimer[id] = timer;
    }
}

void buildGrid(engine::Transform* at_, ShopUI& shop) {
    // Stretched to the parent but 60 narrower and 250 lower in height, then moved down by 15. That
    // leaves 140 pixels free above (125 + 15) for the counters and tabs and 110 below (125 - 15)
    // for the countdown and the refresh button.
    engine::ScrollRect* list = ui_build::scrollList(
        at_, "ScrollItem", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -15.0f}, {-60.0f, -250.0f}});
    list->gameObject()->getComponent<engine::Image>()->setColor(kBackground);
    engine::GameObject* grid = child(ui_build::contentOf(*list)->transform(), "BoxContentItem",
                                     {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    // With the pivot on the top edge, the grid grows downwards as its fitted height increases.
    static_cast<engine::RectTransform*>(grid->transform())->setPivot({0.5f, 1.0f});
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->setCellSize(kCardSize);
    layout->setSpacing({18.0f, 18.0f});
    layout->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Six columns need 6 x 180 + 5 x 18 = 1170 pixels of width. Fourteen slots make three rows, 3
    // x 210 + 2 x 18 = 666 pixels high.
    layout->setConstraintCount(6);
    grid->addComponent<engine::ContentSizeFitter>()->setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    shop.scrollItem = list;
    shop.boxContentItem = grid;
}

engine::GameObject* buildScreen() {
    engine::GameObject* root = ui_build::fullScreenRoot("MyrtleShop");
    panel(root->transform(), "Background", {}, kBackground);
    auto* shop = root->addComponent<ShopUI>();
    // Both templates are looked up by name here, so the tab and the card must be registered before
    // a screen is built.
    shop->ItemShopPref = engine::Templates::find(kSlotCard);
    shop->BtnShopPref = engine::Templates::find(kTabButton);
    engine::Transform* top = root->transform();
    TermText::show(label(top, "Title", at({0, 1}, {150, -40}, {260, 50}), 32), "LB_Shop");
    buildCounters(top, *shop);
    const auto close = ui_build::button(top, "BtnClose", at({1, 1}, {-45, -40}, {60, 60}));
    close.text->setText("X");
    // Has its own lambda because showMyrtleShop takes an argument, which bind cannot pass.
    close.button->onClick().add([self = engine::ObjRef<ShopUI>(shop)] {
        if (ShopUI* shown = self.get()) shown->showMyrtleShop(false);
    });
    // Its bottom edge stays above the card list's top (140 pixels down).
    engine::GameObject* tabs = child(top, "BoxContentBtn", at({0, 1}, {340, -106}, {640, 64}));
    auto* row = tabs->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(10.0f);
    // Keeps each tab at its own width. Four tabs take 4 x 150 + 3 x 10 = 630 of the row's 640
    // pixels, so a fifth would not fit.
    row->setChildControlWidth(false);
    row->setChildForceExpandWidth(false);
    shop->boxContentBtn = tabs;
    buildShopBoxes(top, *shop);
    buildGrid(top, *shop);
    shop->timeRefresh = label(top, "TimeRefresh", at({0, 0}, {220, 40}, {380, 40}), 22);
    bind(termButton(top, "BtnRefresh", at({1, 0}, {-130, 40}, {220, 56}), "LB_Refresh"), shop,
         &ShopUI::OnRefreshStore);
    shop->bezierNode = child(top, "BezierNode")->addComponent<Bezier>();
    buildItemPopup(top, *shop);
    buildEquipsPopup(top, *shop);
    buildRefreshBox(top, *shop);
    return root;
}

engine::GameObject* buildTab() {
    engine::GameObject* root = ui_build::sizedRoot("BtnInShop", kTabSize);
    auto* face = root->addComponent<engine::Image>();
    face->setColor(kTab);
    auto* pressable = root->addComponent<engine::Button>();
    // The button's target graphic is the tab's face, so that is the image its state changes act
    // on.
    pressable->setTargetGraphic(face);
    auto* tab = root->addComponent<BtnInShop>();
    tab->btnBgr = pressable;
    tab->iconBtn =
        ui_build::picture(root->transform(), "IconBtn", at({0, 0.5f}, {28, 0}, {40, 40}));
    tab->nameBtn = label(root->transform(), "NameBtn", at({0, 0.5f}, {95, 0}, {100, 50}), 20);
    bind(pressable, tab, &BtnInShop::OnTouchBtn);
    return root;
}

engine::GameObject* buildCard() {
    engine::GameObject* root = ui_build::sizedRoot("ItemInShop", kCardSize);
    auto* face = root->addComponent<engine::Image>();
    face->setColor(kCard);
    auto* pressable = root->addComponent<engine::Button>();
    pressable->setTargetGraphic(face);
    auto* card = root->addComponent<ItemInShop>();
    card->button = pressable;
    engine::Transform* at_ = root->transform();
    // Counted from the card's top, the icon takes 10 to 130, the amount 133 to 159 and the price
    // row 160 to 200 of 210 pixels. The parts fit closely, so resizing one means moving the
    // others.
    const Placement iconArea = at({0.5f, 1}, {0, -70}, {120, 120});
    engine::GameObject* frame = panel(at_, "ItemDefault", iconArea, kFrame)->gameObject();
    card->itemDefault = frame;
    card->Icon = ui_build::picture(frame->transform(), "Icon", centred({104, 104}));
    // Uses the same rectangle as the icon's frame, so the two must be moved together.
    card->Mask = child(at_, "Mask", iconArea);
    card->Value = label(at_, "Value", at({0.5f, 1}, {50, -146}, {80, 26}), 20);
    card->iconMoney = ui_build::picture(at_, "IconMoney", at({0.5f, 0}, {-55, 30}, {40, 40}));
    card->txtPrice = label(at_, "TxtPrice", at({0.5f, 0}, {15, 30}, {110, 40}), 24);
    engine::GameObject* badge =
        panel(at_, "BoxDiscount", at({0, 1}, {40, -18}, {80, 30}), kDiscount)->gameObject();
    card->textDiscount = label(badge->transform(), "TextDiscount", {}, 16);
    // The discount badge and the sold-out cover start hidden, so a fresh card looks like a
    // full-price slot that is still for sale.
    badge->setActive(false);
    card->boxDiscount = badge;
    // An empty placement fills the parent, so the cover lies over the whole card.
    engine::GameObject* cover = panel(at_, "BoxDeActive", {}, kSoldOut)->gameObject();
    TermText::show(label(cover->transform(), "SoldOut", {}, 26), "LB_SoldOut");
    cover->setActive(false);
    card->boxDeActive = cover;
    // The button sits on the root, so a touch anywhere on the card counts and not only one on the
    // icon.
    bind(pressable, card, &ItemInShop::OnTouchItem);
    return root;
}

}  // namespace

void registerShopScreenTemplates() {
    // The tab and the card are added before the screen whose builder looks them up, so the order
    // holds whenever the builders run.
    engine::Templates::add(kTabButton, [](const engine::Template&) { return buildTab(); });
    engine::Templates::add(kSlotCard, [](const engine::Template&) { return buildCard(); });
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add("Other/Scenes/MyrtleShop",
                           [](const engine::Template&) { return buildScreen(); });
}

}  // namespace shop_templates
