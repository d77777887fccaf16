/*
 * Builds the store screen and its reusable pieces as widget trees. registerTemplates() registers
 * one builder per template name; buildStore() makes the screen itself: the top tabs, the three
 * sections through their own builders, then the blocking panel and the confirm box. Builders store
 * what they create in the fields of a component such as IAP_Scenes, IAP_Dungeon or
 * IAP_ContentPacket and bind the clicks to its methods, so a field left out here stays unset for
 * that component. Sections, sub-tab panels and the confirm box start inactive. Of the shop's data,
 * only the number of pass rows is read here.
 */
#include "shop/IAPStoreTemplates.h"

#include <algorithm>
#include <string>

#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiRecyclingList.h"
#include "shell/rewardPrf.h"
#include "shop/IAP_ContentPacket.h"
#include "shop/IAP_Dungeon.h"
#include "shop/IAP_DungeonItem.h"
#include "shop/IAP_InforVip.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/Item_DungeonPrefScript.h"
#include "shop/M_ItemPacket.h"

namespace iap_templates {
namespace {

using ui_build::at;
using ui_build::centred;
using ui_build::child;
using ui_build::label;
using ui_build::panel;
using ui_build::Placement;

constexpr engine::Color kBackground{0.08f, 0.1f, 0.18f, 1.0f};
constexpr engine::Color kCard{0.16f, 0.2f, 0.32f, 1.0f};
constexpr engine::Color kFace{1.0f, 1.0f, 1.0f, 1.0f};  // tinted white or grey
constexpr engine::Color kLabel{0.1f, 0.12f, 0.2f, 1.0f};
constexpr engine::Color kPicture{0.35f, 0.45f, 0.62f, 1.0f};
constexpr engine::Color kIcon{0.85f, 0.75f, 0.45f, 1.0f};
constexpr engine::Color kBadge{0.9f, 0.15f, 0.15f, 1.0f};
constexpr const char* kFaceSprite = "Sprites/IAP/button";
constexpr float kIconSide = 90.0f;
constexpr int kStoreSortingOrder = 20;
constexpr float kRowHeight = 150.0f;

template <class Screen, class Method>
void bind(engine::Button* button, Screen* screen, Method method) {
    // The handler keeps an ObjRef instead of the raw pointer: a click that arrives after the
    // component is gone finds null and does nothing.
    const engine::ObjRef<Screen> self = screen;
    button->onClick().add([self, method] {
        if (Screen* shown = self.get()) (shown->*method)();
    });
}

/// A button face the store tints white (chosen, buyable) or grey: the tint needs a picture
/// under it, or a white face is a blank white box.
void tintableFace(engine::Image& face) {
    face.setSprite(kFaceSprite);
    face.setColor(kFace);
}

engine::Button* tabButton(engine::Transform* parent, const char* name, const std::string& term,
                          const Placement& place) {
    engine::Button* made = ui_build::imageButton(parent, name, place, term);
    tintableFace(*made->getComponent<engine::Image>());
    // The face has just been tinted white, so the label gets the dark kLabel colour to stay
    // readable. A button without a text is left as it is.
    if (auto* text = made->gameObject()->getComponentInChildren<engine::Text>(true))
        text->setColor(kLabel);
    return made;
}

C_Node* badge(engine::Transform* parent) {
    return ui_build::badge(parent, "Noti", at({1, 1}, {-10, -10}, {22, 22}), kBadge);
}

/// A horizontal strip of icons.
engine::GameObject* iconStrip(engine::Transform* parent, const char* name, const Placement& p) {
    engine::GameObject* strip = child(parent, name, p);
    auto* line = strip->addComponent<engine::HorizontalLayoutGroup>();
    line->setSpacing(10.0f);
    // With width control and forced expansion off, each icon keeps the width of its own root and
    // sits 10 units from the next, instead of being stretched to fill the strip.
    line->setChildControlWidth(false);
    line->setChildForceExpandWidth(false);
    return strip;
}

// Builds the icon that cards and pass rows copy. Two components share the root and the one
// picture: rewardPrf holds it as Icon, Item_DungeonPrefScript as Avatar, so a change made through
// one shows in the other. The picture is 0.8 x 90 = 72 units wide, which leaves a dark rim of 9
// units on each side. The line effect and the lock start hidden.
engine::GameObject* buildRewardIcon() {
    engine::GameObject* root = ui_build::sizedRoot("RewardIcon", {kIconSide, kIconSide});
    root->addComponent<engine::Image>()->setColor({0.0f, 0.0f, 0.0f, 0.4f});
    auto* icon = root->addComponent<rewardPrf>();
    engine::Image* picture =
        ui_build::picture(root->transform(), "Icon", centred({kIconSide * 0.8f, kIconSide * 0.8f}));
    picture->setColor(kIcon);
    icon->Icon = picture;
    icon->Value = label(root->transform(), "Value", at({0.5f, 0.0f}, {0, 14}, {kIconSide, 28}), 22);
    engine::GameObject* line = panel(root->transform(), "LineFx", centred({kIconSide, kIconSide}),
                                     {1.0f, 0.9f, 0.3f, 0.35f})
                                   ->gameObject();
    line->setActive(false);
    icon->LineFx = line;
    auto* overlay = root->addComponent<Item_DungeonPrefScript>();
    overlay->Avatar = picture;
    engine::GameObject* lock = panel(root->transform(), "ImageLocked",
                                     at({1, 1}, {-16, -16}, {26, 26}), {0.2f, 0.2f, 0.2f, 0.9f})
                                   ->gameObject();
    lock->setActive(false);
    overlay->ImageLocked = lock;
    // No handler is added here. passRow() binds the button of a tier's free reward once the icon
    // has been copied into its row.
    root->addComponent<engine::Button>();
    return root;
}

/// A store or VIP card: picture, rewards, purchases left, price button with a badge.
engine::GameObject* buildCard(bool vip) {
    engine::GameObject* root = ui_build::sizedRoot("PacketPrefab", {1000, kRowHeight});
    root->addComponent<engine::Image>()->setColor(kCard);
    root->addComponent<engine::LayoutElement>()->setPreferredHeight(kRowHeight);
    root->addComponent<M_ItemPacket>();
    auto* card = root->addComponent<IAP_PacketPrefabs>();
    engine::Image* picture =
        ui_build::picture(root->transform(), "BG", at({0, 0.5f}, {80, 0}, {130, 130}));
    picture->setColor(kPicture);
    card->BG = picture->gameObject();
    card->Container =
        iconStrip(root->transform(), "Container", at({0, 0.5f}, {440, 0}, {560, kIconSide}));
    card->ItemPref = engine::Templates::find(kRewardIcon);
    // The two kinds of card use the top right corner differently: a store card has
    // txtPurchaseCount there, a VIP card txtMesh_Price. Each kind leaves the other's field unset,
    // so code that fills a card must allow for the missing text.
    if (!vip) {
        card->txtPurchaseCount =
            label(root->transform(), "txtPurchaseCount", at({1, 1}, {-150, -22}, {260, 36}), 22);
    }
    const ui_build::LabelledButton buy =
        ui_build::button(root->transform(), "btn", at({1, 0.5f}, {-150, -10}, {240, 80}));
    tintableFace(*buy.button->getComponent<engine::Image>());
    buy.text->setColor(kLabel);
    card->btn = buy.button;
    card->txtPrice = buy.text;
    if (vip) {
        card->txtMesh_Price =
            label(root->transform(), "txtMesh_Price", at({1, 1}, {-150, -22}, {260, 40}), 22);
    }
    card->noti = badge(root->transform());
    bind(buy.button, card, &IAP_PacketPrefabs::onClick);
    return root;
}

// Builds one row of the VIP table. Two texts hang on the left edge and two on the right, so a
// wider row only widens the gap in the middle. Positions are centres: at the width of 1000,
// txtDesc ends at 340 + 260 = 600 and txtVip1 begins at 700 - 90 = 610, which leaves just 10 units
// between them.
engine::GameObject* buildVipRow() {
    engine::GameObject* root = ui_build::sizedRoot("InfoVip", {1000, 60});
    root->addComponent<engine::Image>()->setColor(kCard);
    root->addComponent<engine::LayoutElement>()->setPreferredHeight(60);
    auto* row = root->addComponent<IAP_InforVip>();
    row->txtSTT = label(root->transform(), "txtSTT", at({0, 0.5f}, {40, 0}, {60, 50}), 24);
    row->txtDesc = label(root->transform(), "txtDesc", at({0, 0.5f}, {340, 0}, {520, 50}), 24);
    row->txtVip1 = label(root->transform(), "txtVip1", at({1, 0.5f}, {-300, 0}, {180, 50}), 24);
    row->txtVip2 = label(root->transform(), "txtVip2", at({1, 0.5f}, {-100, 0}, {180, 50}), 24);
    return root;
}

/// The area under a section's sub-tab row.
constexpr Placement kPanelArea{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -40.0f}, {-40.0f, -100.0f}};

// Builds one hidden sub-tab panel: a recycling list of cards under a refresh text. The list's
// placement leaves the top 60 units of the area free, and the text takes the upper 40 of them.
engine::GameObject* packageList(engine::Transform* section, const char* name, bool vip) {
    engine::GameObject* area = child(section, name, kPanelArea);
    auto* list = area->addComponent<IAP_ContentPacket>();
    engine::RecyclingList* cards =
        ui_build::recyclingList(area->transform(), "Scroll", {{0, 0}, {1, 1}, {0, -30}, {0, -60}});
    engine::ScrollRect* scroll = cards->gameObject()->getComponent<engine::ScrollRect>();
    list->scroll = scroll;
    list->Content = ui_build::contentOf(*scroll);
    // Set before setRows(), because the row factory installed there instantiates packetPrefab
    // whenever the list wants another card.
    list->packetPrefab = engine::Templates::find(vip ? kVipCard : kStoreCard);
    list->setRows(*cards);
    list->RefreshText =
        label(area->transform(), "RefreshText", at({1, 1}, {-260, -20}, {500, 40}), 22);
    area->setActive(false);
    return area;
}

/// The number of rows a pass page needs: the tiers of the longest configured pass.
std::size_t longestPass() {
    std::size_t longest = 0;
    // Without a GameManager the result is 0 and the pass pages get no rows. Entries with a null
    // pass are skipped. The count is taken while the screen is being built, so a configuration
    // loaded later adds no rows to it. For example, passes of 10 and 25 tiers give 25 rows on each
    // page.
    if (!GameManager::instance) return longest;
    const auto& passes = GameManager::instance->dicsDungeon;
    for (std::size_t i = 0; i < passes.size(); ++i)
        if (const auto& pass = passes.entryAt(i).second)
            longest = std::max(longest, pass->listAchievment.size());
    return longest;
}

// Builds one tier's row in one of two layouts. A journey row has a single reward icon with a
// description and a chapter text; the other has the tier's point, a free reward with its own click
// and a strip for further icons. The take button and its badge are common to both. Fields of the
// layout that was not chosen stay unset.
engine::GameObject* passRow(engine::Transform* content, IAP_Dungeon& page, bool journey,
                            std::size_t index) {
    engine::GameObject* root =
        ui_build::sizedRoot(("Row" + std::to_string(index)).c_str(), {1200, kRowHeight});
    // Passing false keeps the row's local position and scale as built, instead of recomputing them
    // to hold its place in the world.
    root->transform()->setParent(content, false);
    root->addComponent<engine::Image>()->setColor(kCard);
    root->addComponent<engine::LayoutElement>()->setPreferredHeight(kRowHeight);
    auto* row = root->addComponent<IAP_DungeonItem>();
    row->ItemPref = engine::Templates::find(kRewardIcon);
    if (journey) {
        engine::GameObject* icon = engine::Instantiate(row->ItemPref, root->transform());
        ui_build::place(*icon, root->transform(), at({0, 0.5f}, {80, 0}, {kIconSide, kIconSide}));
        row->JourneyRewardItem = icon->getComponent<rewardPrf>();
        row->txtDescription =
            label(root->transform(), "txtDescription", at({0, 0.5f}, {360, 16}, {440, 40}), 24);
        row->txtChapterReach =
            label(root->transform(), "txtChapterReach", at({0, 0.5f}, {360, -24}, {440, 36}), 22);
    } else {
        engine::Text* point =
            label(root->transform(), "Point", at({0, 0.5f}, {40, 0}, {70, 50}), 26);
        // Points are added in row order, one for each row of this layout, so listPoint[i] belongs
        // to the same tier as listDungeon[i]. On a journey page listPoint stays empty.
        page.listPoint.emplace_back(point->gameObject());
        engine::GameObject* free = engine::Instantiate(row->ItemPref, root->transform());
        ui_build::place(*free, root->transform(), at({0, 0.5f}, {150, 0}, {kIconSide, kIconSide}));
        row->NormalItem = free->getComponent<rewardPrf>();
        // Bound on the copy and not in the icon's template, because the handler needs the row that
        // this icon belongs to.
        bind(free->getComponent<engine::Button>(), row, &IAP_DungeonItem::BtnTakeFree);
        row->Container =
            iconStrip(root->transform(), "Container", at({0, 0.5f}, {520, 0}, {500, kIconSide}));
    }
    const ui_build::LabelledButton take =
        ui_build::button(root->transform(), "btnUnlock", at({1, 0.5f}, {-140, 0}, {220, 76}));
    tintableFace(*take.button->getComponent<engine::Image>());
    take.text->setColor(kLabel);
    row->btnUnlock = take.button;
    row->noti = badge(root->transform());
    bind(take.button, row, &IAP_DungeonItem::BtnTakeReward);
    return root;
}

// Builds one hidden pass page with all its rows. Only a page that is not a journey gets the
// progress bar, so LoadingBar is unset on the other kind.
engine::GameObject* passPage(engine::Transform* section, const char* name, bool journey) {
    engine::GameObject* area = child(section, name, kPanelArea);
    auto* page = area->addComponent<IAP_Dungeon>();
    if (!journey) {
        engine::Image* back = panel(area->transform(), "Bar", at({0, 1}, {260, -30}, {480, 24}),
                                    {0.1f, 0.1f, 0.1f, 1.0f});
        engine::Image* bar = ui_build::picture(back->transform(), "LoadingBar", {});
        bar->setColor({0.3f, 0.85f, 0.9f, 1.0f});
        // A filled picture shows progress by its fill amount, from 0 to 1 along its width, so the
        // bar never has to be resized.
        bar->setType(engine::Image::Type::Filled);
        bar->setFillMethod(engine::Image::FillMethod::Horizontal);
        page->LoadingBar = bar;
    }
    const ui_build::LabelledButton premium =
        ui_build::button(area->transform(), "btnPredium", at({0.5f, 1}, {0, -30}, {260, 56}));
    premium.text->setText("");
    premium.button->getComponent<engine::Image>()->setColor(kPicture);
    page->btnPredium = premium.button;
    bind(premium.button, page, &IAP_Dungeon::btnOnClick);
    page->RefreshText =
        label(area->transform(), "RefreshText", at({1, 1}, {-260, -30}, {500, 40}), 22);
    engine::ScrollRect* scroll =
        ui_build::scrollList(area->transform(), "Scroll", {{0, 0}, {1, 1}, {0, -40}, {0, -80}});
    page->scroll = scroll;
    engine::Transform* content = ui_build::contentOf(*scroll)->transform();
    // The initialiser calls longestPass() once, not on each turn. Rows are made in tier order, so
    // listDungeon[i] is the row for index i. The count comes from the longest pass, so a page
    // showing a shorter one has more rows than tiers.
    for (std::size_t i = 0, rows = longestPass(); i < rows; ++i)
        page->listDungeon.emplace_back(
            passRow(content, *page, journey, i)->getComponent<IAP_DungeonItem>());
    area->setActive(false);
    return area;
}

// Makes a hidden section that fills its parent except for the top 120 units, kept for the back
// button, main tabs and money boxes. The height is the parent's less 120 and the centre is moved
// down by 60, so the bottom edges meet: a parent 1080 high gives a section of 960.
engine::GameObject* section(engine::Transform* parent, const char* name) {
    engine::GameObject* made = child(parent, name, {{0, 0}, {1, 1}, {0, -60}, {0, -120}});
    made->setActive(false);
    return made;
}

/// A row of sub-tab buttons at the top of a section.
engine::Button* subTab(engine::Transform* section, int tab, int slot) {
    // The tab number makes both the object's name and its label term: 37 gives "TR_37" and
    // "LB_tab37". The slot gives only the place: slot 2 is centred at 130 + 2 x 250 = 630, and
    // buttons 230 wide leave 20 units between neighbours.
    const std::string name = "TR_" + std::to_string(tab);
    return tabButton(section, name.c_str(), "LB_tab" + std::to_string(tab),
                     at({0, 1}, {130.0f + 250.0f * static_cast<float>(slot), -30}, {230, 56}));
}

// Builds the section of tabs 36 to 39, four plain package lists. The three arrays run in parallel,
// with index i standing for tab 36 + i in each: i = 2 fills TR_38, binds onClickSky_38 and fills
// _38. An entry moved in just one array would make a button open another tab's panel.
void buildSkyMarket(IAP_Scenes& store, engine::Transform* root) {
    engine::GameObject* made = section(root, "SkyMarket");
    store._36_40 = made;
    engine::Transform* at = made->transform();
    using Click = void (IAP_Scenes::*)();
    const std::array<Click, 4> clicks = {&IAP_Scenes::onClickSky_36, &IAP_Scenes::onClickSky_37,
                                         &IAP_Scenes::onClickSky_38, &IAP_Scenes::onClickSky_39};
    const std::array<engine::ObjRef<engine::Button>*, 4> buttons = {&store.TR_36, &store.TR_37,
                                                                    &store.TR_38, &store.TR_39};
    const std::array<engine::ObjRef<engine::GameObject>*, 4> panels = {&store._36, &store._37,
                                                                       &store._38, &store._39};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = subTab(at, 36 + i, i);
        // Reads back the reference filled just above, so the button must be stored before it is
        // bound.
        bind(buttons[i]->get(), &store, clicks[i]);
        *panels[i] = packageList(at, ("_" + std::to_string(36 + i)).c_str(), false);
    }
}

// Builds the section of tabs 40 to 42. Tab 40 is no package list: it gets a plain scroll list, and
// the store receives the content object and the row template to fill it with. No row is made here.
void buildHallOfMagic(IAP_Scenes& store, engine::Transform* root) {
    engine::GameObject* made = section(root, "HallOfMagic");
    store._40_42 = made;
    engine::Transform* sectionAt = made->transform();
    store.TR_40 = subTab(sectionAt, 40, 0);
    bind(store.TR_40.get(), &store, &IAP_Scenes::onClickHOM_40);
    store.TR_41 = subTab(sectionAt, 41, 1);
    bind(store.TR_41.get(), &store, &IAP_Scenes::onClickHOM_41);
    store.TR_42 = subTab(sectionAt, 42, 2);
    bind(store.TR_42.get(), &store, &IAP_Scenes::onClickHOM_42);
    engine::GameObject* vip = child(sectionAt, "_40", kPanelArea);
    engine::ScrollRect* rows = ui_build::scrollList(vip->transform(), "ScrollVip", {});
    store.ScrollVip = rows;
    store.ContainerVipPrefab = ui_build::contentOf(*rows);
    store.InfoVipPrefab = engine::Templates::find(kVipRow);
    vip->setActive(false);
    store._40 = vip;
    // The VIP cards chosen here must agree with IAP_ContentPacket::showCard(), which fills the
    // cards of "tab41" and "tab42" through UpdateUI_Vip and those of other tabs through UpdateUI.
    store._41 = packageList(sectionAt, "_41", true);
    store._42 = packageList(sectionAt, "_42", true);
}

void buildVoyager(IAP_Scenes& store, engine::Transform* root) {
    engine::GameObject* made = section(root, "VoyagerOfLeague");
    store._43_45 = made;
    engine::Transform* sectionAt = made->transform();
    store.TR_43 = subTab(sectionAt, 43, 0);
    bind(store.TR_43.get(), &store, &IAP_Scenes::onClickVL_43);
    store.TR_44 = subTab(sectionAt, 44, 1);
    bind(store.TR_44.get(), &store, &IAP_Scenes::onClickVL_44);
    store.TR_45 = subTab(sectionAt, 45, 2);
    bind(store.TR_45.get(), &store, &IAP_Scenes::onClickVL_45);
    // Tabs 43 and 44 use the layout with the progress bar, points and free rewards, tab 45 the
    // journey layout. Each call makes its own full set of rows, so a longest pass of 30 tiers
    // costs 90 rows when the screen is built.
    store._43 = passPage(sectionAt, "_43", false);
    store._44 = passPage(sectionAt, "_44", false);
    store._45 = passPage(sectionAt, "_45", true);
}

// Returns only the box. The label inside is kept in no field, so code that writes the sum has to
// reach it through the box, and its place and name there matter.
engine::GameObject* moneyBox(engine::Transform* root, const char* name, float x) {
    engine::Image* box = panel(root, name, at({1, 1}, {x, -40}, {200, 50}), {0, 0, 0, 0.5f});
    label(box->transform(), "Amount", {}, 24);
    return box->gameObject();
}

// Builds the hidden confirm box. The dimmer is created before the panel, because later siblings
// are drawn over earlier ones. The store keeps the box and the icon strip; the "Purchaseable" text
// is reachable only through the box.
void buildConfirmBox(IAP_Scenes& store, engine::Transform* root) {
    engine::GameObject* box = child(root, "BoxUp_Purchase");
    panel(box->transform(), "Dimmer", {}, {0, 0, 0, 0.6f});
    engine::Image* body = panel(box->transform(), "Panel", centred({820, 460}), kCard);
    TermText::show(label(body->transform(), "Title", at({0.5f, 1}, {0, -40}, {700, 50}), 30),
                   "LB_ConfirmPurchase");
    label(body->transform(), "Purchaseable", at({0.5f, 1}, {0, -95}, {700, 40}), 24);
    store.Content_Purchase = iconStrip(body->transform(), "Content_Purchase",
                                       at({0.5f, 0.5f}, {0, 10}, {700, kIconSide}));
    engine::Button* buy = ui_build::termButton(body->transform(), "BtnBuy",
                                               at({0.5f, 0}, {130, 60}, {220, 70}), "LB_Buy");
    bind(buy, &store, &IAP_Scenes::onClickPurchase);
    const ui_build::LabelledButton close =
        ui_build::button(body->transform(), "BtnClose", at({0.5f, 0}, {-130, 60}, {220, 70}));
    close.text->setText("X");
    // Closing only hides the box, so the handler holds a reference to the box alone and the same
    // box can be shown again for the next purchase.
    const engine::ObjRef<engine::GameObject> boxRef = box;
    close.button->onClick().add([boxRef] { ui_build::setShown(boxRef, false); });
    box->setActive(false);
    store.BoxUp_Purchase = box;
}

engine::GameObject* buildStore() {
    engine::GameObject* root = ui_build::fullScreenRoot("IAP");
    // Above the home header, below the popups.
    auto* canvas = root->getComponent<engine::Canvas>();
    // A nested canvas follows its parent's sorting unless it overrides it, so the order set on the
    // next line would have no effect without this.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kStoreSortingOrder);
    panel(root->transform(), "Background", {}, kBackground);
    auto* store = root->addComponent<IAP_Scenes>();
    // This local name hides the imported helper at(), which is why the placements below spell out
    // ui_build::at.
    engine::Transform* at = root->transform();
    const ui_build::LabelledButton back =
        ui_build::button(at, "BtnBack", ui_build::at({0, 1}, {70, -40}, {110, 60}));
    back.text->setText("<");
    bind(back.button, store, &IAP_Scenes::OnBackScene);
    store->TL_SkyMarket = tabButton(at, "TL_SkyMarket", "LB_SkyMarket",
                                    ui_build::at({0.5f, 1}, {-340, -40}, {260, 60}));
    bind(store->TL_SkyMarket.get(), store, &IAP_Scenes::onClickSkyMarket);
    store->TL_HallofMagic = tabButton(at, "TL_HallofMagic", "LB_HallOfMagic",
                                      ui_build::at({0.5f, 1}, {-60, -40}, {260, 60}));
    bind(store->TL_HallofMagic.get(), store, &IAP_Scenes::onClickHall_Of_Magic);
    store->TL_VoyageroOFLeague = tabButton(at, "TL_VoyageroOFLeague", "LB_VoyagerOfLeague",
                                           ui_build::at({0.5f, 1}, {220, -40}, {260, 60}));
    bind(store->TL_VoyageroOFLeague.get(), store, &IAP_Scenes::onClickVoyagerofLeague);
    // The three money boxes share one position and all start active, so code that shows one of
    // them has to hide the other two.
    store->boxDiamond = moneyBox(at, "boxDiamond", -120);
    store->boxRes_1017 = moneyBox(at, "boxRes_1017", -120);
    store->boxRes_1018 = moneyBox(at, "boxRes_1018", -120);
    buildSkyMarket(*store, at);
    buildHallOfMagic(*store, at);
    buildVoyager(*store, at);
    // A fully transparent panel with the same placement as section(). Made after the sections, it
    // lies above them, while the back button and main tabs in the top 120 units stay outside it.
    store->BlockUI =
        panel(at, "BlockUI", {{0, 0}, {1, 1}, {0, -60}, {0, -120}}, {0, 0, 0, 0})->gameObject();
    // Built last so that the box and its dimmer are drawn over everything else on the screen,
    // BlockUI included.
    buildConfirmBox(*store, at);
    return root;
}

}  // namespace

// Registers the builders by name. The reward icon comes before the cards that look it up, and the
// store last, since its builder looks up the cards, the VIP row and the icon. Keeping this order
// means each lookup finds its template, whenever the builders run.
void registerTemplates() {
    engine::Templates::add(kRewardIcon, [](const engine::Template&) { return buildRewardIcon(); });
    engine::Templates::add(kStoreCard, [](const engine::Template&) { return buildCard(false); });
    engine::Templates::add(kVipCard, [](const engine::Template&) { return buildCard(true); });
    engine::Templates::add(kVipRow, [](const engine::Template&) { return buildVipRow(); });
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add("Other/Scenes/IAP",
                           [](const engine::Template&) { return buildStore(); });
}

}  // namespace iap_templates
