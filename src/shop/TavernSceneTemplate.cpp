// The tavern's widget trees: the screen "Scenes/Tavern" (header, chest bar, banner carousel,
// desk card, notice strip, the reveal's two canvases, and the popups: rates, chest contents,
// special summon, kingdom and element change with the confirm box), the banner card, the
// kingdom and element boxes, and their registration.

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "shell/C_Node.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shop/BannerInfo.h"
#include "shop/BannerPrf.h"
#include "shop/ChangeElementPopup.h"
#include "shop/ChangeKingdomPopup.h"
#include "shop/ConfirmBox.h"
#include "shop/ElementBox.h"
#include "shop/HeroSMcard.h"
#include "shop/KingdomBox.h"
#include "shop/SummonScene.h"
#include "shop/TavernScene.h"
#include "shop/TavernTemplates.h"
#include "shop/specialSummon.h"

namespace {

using ui_build::at;
using ui_build::centred;

constexpr int kSortingOrder = 20;  // above the home header, below the hero detail screen
constexpr engine::Color kBackground{0.18f, 0.11f, 0.07f, 1.0f};
constexpr engine::Color kPanel{0.12f, 0.12f, 0.18f, 1.0f};
constexpr engine::Color kDimmer{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kCard{0.32f, 0.22f, 0.14f, 1.0f};
constexpr engine::Color kBar{0.95f, 0.75f, 0.2f, 1.0f};
constexpr engine::Color kBoxFace{0.22f, 0.22f, 0.3f, 1.0f};
// Four cards with the carousel's spacing of 20 take 4 x 280 + 3 x 20 = 1180 of its 1200 width; a
// fifth would make 1480 and run past it.
constexpr engine::Vec2 kBannerSize{280.0f, 440.0f};
// The width is also the width of the list in the change popups, so boxes and list stay aligned
// when it changes.
constexpr engine::Vec2 kBoxSize{620.0f, 70.0f};
// Shrinks a 300 by 420 card to 120 by 168, which fits the reveal's grid of 200 by 200 steps.
constexpr float kSmallCardScale = 0.4f;

/// Runs `action` on the component while it lives.
template <class T, class Action>
auto on(T* target, Action action) {
    // The returned handler keeps this reference and its own copy of the action, so a press after
    // the component's destruction does nothing. Buttons in this tree should be wired through it or
    // with the same test.
    const engine::ObjRef<T> self = target;
    return [self, action] {
        if (T* shown = self.get()) action(*shown);
    };
}

/// A popup under the screen: a dimmer over everything, a panel, and a close button.
engine::Transform* popupPanel(engine::Transform* parent, const char* name, engine::Vec2 size,
                              engine::GameObject*& root) {
    // Handed back through the parameter because callers need both objects: the popup's component
    // goes on the root, its widgets on the returned panel. Switching the root then shows or hides
    // dimmer and panel together.
    root = ui_build::child(parent, name);
    ui_build::panel(root->transform(), "Dimmer", {}, kDimmer);
    engine::Transform* panel =
        ui_build::panel(root->transform(), "Panel", centred(size), kPanel)->transform();
    // `root` is the caller's variable and is reused for the next popup, so the close handler must
    // hold its own reference to this object.
    engine::GameObject* self = root;
    ui_build::termButton(panel, "BtnClose", at({1.0f, 1.0f}, {-40.0f, -32.0f}, {60.0f, 48.0f}), "X")
        ->onClick()
        .add([ref = engine::ObjRef<engine::GameObject>(self)] {
            if (engine::GameObject* shown = ref.get()) shown->setActive(false);
        });
    // Popups start closed; the tavern opens them by activating the root.
    root->setActive(false);
    return panel;
}

/// A cost button: its icon at the left and its price text.
engine::Button* costButton(engine::Transform* parent, const char* name, float x,
                           engine::ObjRef<engine::Image>& icon, engine::ObjRef<engine::Text>& text,
                           const char* caption) {
    // Anchored to the card's bottom centre. The card uses x = -66 and 66, which are 132 apart, so
    // two buttons 124 wide leave a gap of 8.
    const auto made = ui_build::button(parent, name, at({0.5f, 0.0f}, {x, 50.0f}, {124.0f, 76.0f}));
    made.text->setText(caption);
    // Lifts the caption by 20 to free the lower part of the button for the icon and the price. The
    // cast is needed because transform() gives the base type, which has no anchored position.
    static_cast<engine::RectTransform*>(made.text->transform())->setAnchoredPosition({0.0f, 20.0f});
    // `icon` and `text` refer to fields of the banner card, so assigning them here is what
    // connects the card to its price views.
    icon = ui_build::picture(made.button->transform(), "Icon",
                             at({0.0f, 0.0f}, {26.0f, 20.0f}, {32.0f, 32.0f}));
    text = ui_build::label(made.button->transform(), "Cost",
                           at({0.5f, 0.0f}, {14.0f, 20.0f}, {90.0f, 32.0f}), 20);
    return made.button;
}

engine::GameObject* buildBannerCard(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("BannerPrf", kBannerSize);
    auto* card = root->addComponent<BannerPrf>();
    engine::Transform* at_ = root->transform();
    // Created first and stretched over the card, so the widgets added after it are drawn on top.
    engine::Image* art = ui_build::panel(at_, "BannerBG", {}, kCard);
    card->bannerBG = art;
    card->resourceIcon =
        ui_build::picture(at_, "ResourceIcon", at({0.0f, 1.0f}, {36.0f, -30.0f}, {36.0f, 36.0f}));
    card->amoutText =
        ui_build::label(at_, "Amount", at({0.0f, 1.0f}, {110.0f, -30.0f}, {100.0f, 36.0f}), 22);
    ui_build::termButton(at_, "BtnInfo", at({1.0f, 1.0f}, {-30.0f, -30.0f}, {44.0f, 44.0f}), "i")
        ->onClick()
        .add(on(card, [](BannerPrf& shown) { shown.infoBtn(); }));
    engine::Button* change = ui_build::termButton(
        at_, "BtnSwitch", at({0.5f, 1.0f}, {0.0f, -90.0f}, {160.0f, 48.0f}), "Change");
    change->onClick().add(on(card, [](BannerPrf& shown) { shown.changeSummon(); }));
    // Keeps the button's object rather than the button, so that the card can switch the whole
    // widget on or off.
    card->switchBtn = change->gameObject();
    card->SM1Btn = costButton(at_, "SM1", -66.0f, card->oneTimeIcon, card->oneTimeSmall, "x1");
    card->SM1Btn->onClick().add(on(card, [](BannerPrf& shown) { shown.oneTimeSummon(); }));
    card->SM10Btn = costButton(at_, "SM10", 66.0f, card->tenTimeIcon, card->tenTimeSmall, "x10");
    card->SM10Btn->onClick().add(on(card, [](BannerPrf& shown) { shown.TenTimeSummon(); }));
    // Pairs each summon button with the address of its badge field, so that one loop body creates
    // both badges and stores them in the card. It needs the two buttons made above.
    for (auto [button, badge] : {std::pair{card->SM1Btn.get(), &card->noti1},
                                 std::pair{card->SM10Btn.get(), &card->noti10}}) {
        *badge = ui_build::badge(button->transform(), "Noti",
                                 at({1.0f, 1.0f}, {-8.0f, -8.0f}, {18.0f, 18.0f}),
                                 {0.9f, 0.1f, 0.1f, 1.0f});
    }
    return root;
}

/// What the kingdom and element boxes share: icon, name, countdown and change button.
template <class Box>
Box* buildChoiceBox(engine::GameObject* root, engine::ObjRef<engine::Text>& name) {
    // Box may be any component that has Icon, timeSt, btn and btnTxt. The name label comes back
    // through the parameter because the two boxes call that field differently, KingdomName and
    // ElementName.
    auto* box = root->addComponent<Box>();
    engine::Transform* at_ = root->transform();
    ui_build::panel(at_, "Face", {}, kBoxFace);
    box->Icon = ui_build::picture(at_, "Icon", at({0.0f, 0.5f}, {40.0f, 0.0f}, {56.0f, 56.0f}));
    name = ui_build::label(at_, "Name", at({0.0f, 0.5f}, {190.0f, 0.0f}, {220.0f, 50.0f}), 24);
    // The countdown and the change button share one spot at the right edge, so the box has to show
    // one at a time; both are left active here.
    box->timeSt =
        ui_build::label(at_, "Time", at({1.0f, 0.5f}, {-110.0f, 0.0f}, {180.0f, 50.0f}), 24);
    const auto change =
        ui_build::button(at_, "Btn", at({1.0f, 0.5f}, {-110.0f, 0.0f}, {180.0f, 54.0f}));
    // The press handler is not added here: it differs by box, so the caller attaches it once this
    // function has returned.
    box->btn = change.button;
    box->btnTxt = change.text;
    return box;
}

engine::GameObject* buildKingdomBox(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("KingdomBox", kBoxSize);
    engine::ObjRef<engine::Text> name;
    auto* box = buildChoiceBox<KingdomBox>(root, name);
    // Copies the label that buildChoiceBox passed back; without this the box would have no name
    // text to fill.
    box->KingdomName = name;
    box->btn->onClick().add(on(box, [](KingdomBox& shown) { shown.changeKingdomBtn(); }));
    // A third widget on the same spot as the countdown and the button, made for kingdom boxes
    // alone. It starts hidden, and whoever shows it should hide the other two.
    engine::Text* soon = ui_build::label(root->transform(), "CommingSoon",
                                         at({1.0f, 0.5f}, {-110.0f, 0.0f}, {180.0f, 50.0f}), 22);
    TermText::show(soon, "comming_soon");
    box->commingSoon = soon->gameObject();
    soon->gameObject()->setActive(false);
    return root;
}

engine::GameObject* buildElementBox(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("ElementBox", kBoxSize);
    engine::ObjRef<engine::Text> name;
    auto* box = buildChoiceBox<ElementBox>(root, name);
    // The same hand-over of the name label as in the kingdom box; element boxes have no further
    // widgets.
    box->ElementName = name;
    box->btn->onClick().add(on(box, [](ElementBox& shown) { shown.changeElementBtn(); }));
    return root;
}

/// A change popup's list of boxes and its next-name text.
engine::GameObject* choiceList(engine::Transform* panel, engine::ObjRef<engine::Text>& next) {
    // Five boxes need 5 x 70 + 4 x 8 = 382 of the 400 height; a sixth would need 460 and run down
    // toward the next-name text at the bottom of the panel.
    engine::GameObject* content =
        ui_build::child(panel, "Content", at({0.5f, 1.0f}, {0.0f, -250.0f}, {kBoxSize.x, 400.0f}));
    auto* layout = content->addComponent<engine::VerticalLayoutGroup>();
    layout->setSpacing(8.0f);
    // With both height settings off the boxes keep their own height of 70; otherwise the layout
    // would spread or resize them to fill the list.
    layout->setChildForceExpandHeight(false);
    layout->setChildControlHeight(false);
    next = ui_build::label(panel, "Next", at({0.5f, 0.0f}, {0.0f, 40.0f}, {600.0f, 44.0f}), 24);
    return content;
}

constexpr double kShakeSeconds = 0.5;

/// A summon intro: the cards land with their sound, and its end makes them tappable.
engine::AnimationClipDef introClip(const char* name) {
    // The events find their methods by name, so a renamed SummonScene method must be renamed here
    // too, or the cards would land silently or never become tappable. The sound comes at 0.3 s.
    // The closing event and the clip's length both use kIntroSeconds, so the event stays exactly
    // on the end, at 1.0 s.
    return {.name = name,
            .length = engine::secondsToTicks(SummonScene::kIntroSeconds),
            .loop = false,
            .events = {{.time = engine::secondsToTicks(SummonScene::kIntroSoundSeconds),
                        .functionName = "showCardAnimSound"},
                       {.time = engine::secondsToTicks(SummonScene::kIntroSeconds),
                        .functionName = "onEndAnim"}}};
}

void buildReveal(TavernScene& tavern, engine::Transform* at_) {
    tavern.summonBG =
        ui_build::panel(at_, "summonBG", {}, {0.05f, 0.04f, 0.1f, 1.0f})->gameObject();
    // Background and canvas both start hidden. openSummonScene shows the pair and the back button
    // below hides it, so they should be switched together.
    tavern.summonBG->setActive(false);
    engine::GameObject* canvas = ui_build::child(at_, "SummonCV");
    canvas->setActive(false);
    tavern.SummonCV = canvas;
    auto* reveal = canvas->addComponent<SummonScene>();
    tavern.summonScene = reveal;
    engine::Transform* in = canvas->transform();
    reveal->animNode = canvas->addComponent<engine::ClipPlayer>();
    // One clip for the single summon and one for ten; they differ in name alone and fire the same
    // two events.
    reveal->animNode->setClips({introClip("1TimeSM"), introClip("10TimeSM")});
    // The shake has a player of its own, so starting it does not replace the intro clip and lose
    // its closing event.
    engine::GameObject* shake = ui_build::child(in, "SceneShake");
    reveal->anim = shake->addComponent<engine::ClipPlayer>();
    reveal->anim->setClips({{.name = "scene_shake",
                             .length = engine::secondsToTicks(kShakeSeconds),
                             .loop = false,
                             .events = {}}});

    engine::GameObject* single =
        ui_build::child(in, "SM1Node", centred({300.0f, 420.0f}, {0.0f, 20.0f}));
    reveal->SM1Node = single;
    // HeroSMcard's template must be registered before the tavern is built, because the new card is
    // used at once, here and in the loop below.
    engine::GameObject* one = engine::Instantiate(HeroSMcard::kTemplate, single->transform());
    ui_build::place(*one, single->transform(), {});
    reveal->SM1card = one->getComponent<HeroSMcard>();
    reveal->SM1card->setHide(false);

    engine::GameObject* ten =
        ui_build::child(in, "SM10Node", centred({1000.0f, 400.0f}, {0.0f, 20.0f}));
    reveal->SM10Node = ten;
    for (std::size_t i = 0; i < SummonScene::kTenCards; ++i) {
        engine::GameObject* made = engine::Instantiate(HeroSMcard::kTemplate, ten->transform());
        // Two rows of five: card 0 lands at (-400, 100), card 4 at (400, 100), card 5 at (-400,
        // -100) and card 9 at (400, -100).
        const float x = -400.0f + 200.0f * static_cast<float>(i % 5);
        const float y = i < 5 ? 100.0f : -100.0f;
        // The card keeps its full 300 by 420 layout and is shrunk by scale on the next line, so
        // its inner widgets keep their proportions.
        ui_build::place(*made, ten->transform(), centred({300.0f, 420.0f}, {x, y}));
        made->transform()->setLocalScale({kSmallCardScale, kSmallCardScale, kSmallCardScale});
        // The array index follows the grid, left to right with the top row first, so cards dealt
        // in array order appear in reading order.
        reveal->SM10Arr[i] = made->getComponent<HeroSMcard>();
        reveal->SM10Arr[i]->setHide(false);
    }
    // Only the ten-card group is switched off here; the single card's node stays active.
    ten->setActive(false);

    reveal->OpenBtn = ui_build::termButton(
        in, "OpenBtn", at({0.5f, 0.0f}, {0.0f, 60.0f}, {220.0f, 64.0f}), "open_all");
    reveal->OpenBtn->onClick().add(on(reveal, [](SummonScene& shown) { shown.Open(); }));
    const auto again =
        ui_build::button(in, "reSummonBtn", at({0.5f, 0.0f}, {160.0f, 60.0f}, {220.0f, 64.0f}));
    TermText::show(again.text, "summon_again");
    // Moving the text 50 to the right and narrowing it by 100 leaves the left 100 of the 220 wide
    // button to the icon and the price.
    static_cast<engine::RectTransform*>(again.text->transform())
        ->setAnchoredPosition({50.0f, 0.0f});
    static_cast<engine::RectTransform*>(again.text->transform())->setSizeDelta({-100.0f, 0.0f});
    reveal->reSummonBtn = again.button;
    reveal->reSummonBtn->onClick().add(on(reveal, [](SummonScene& shown) { shown.reSummon(); }));
    reveal->reSummonIcon = ui_build::picture(again.button->transform(), "Icon",
                                             at({0.0f, 0.5f}, {24.0f, 0.0f}, {32.0f, 32.0f}));
    reveal->reSummonTxt = ui_build::label(again.button->transform(), "Cost",
                                          at({0.0f, 0.5f}, {60.0f, 0.0f}, {60.0f, 32.0f}), 20);
    // Starts hidden because it overlaps the open-all button: their centres are 160 apart and both
    // are 220 wide. The two should not be shown together.
    again.button->gameObject()->setActive(false);
    reveal->backBtn = ui_build::termButton(
        in, "backBtn", at({0.0f, 1.0f}, {60.0f, -40.0f}, {90.0f, 56.0f}), "Back");
    const engine::ObjRef<TavernScene> owner = &tavern;
    // Holds the tavern rather than the reveal, since the background to be hidden belongs to the
    // tavern.
    reveal->backBtn->onClick().add([owner] {
        TavernScene* shown = owner.get();
        if (!shown) return;
        // Runs while the canvas is still showing; hiding the canvas first would disable the reveal
        // before it could finish its own leaving steps.
        if (SummonScene* leaving = shown->summonScene.get()) leaving->onBack();
        ui_build::setShown(shown->SummonCV, false);
        ui_build::setShown(shown->summonBG, false);
    });
    reveal->bannerIcon =
        ui_build::picture(in, "BannerIcon", at({1.0f, 1.0f}, {-330.0f, -40.0f}, {36.0f, 36.0f}));
    reveal->bannerTxt =
        ui_build::label(in, "BannerTxt", at({1.0f, 1.0f}, {-250.0f, -40.0f}, {110.0f, 40.0f}), 24);
    // Repeats the diamond counter at the place it has in the tavern's header, because the reveal's
    // opaque background covers that one.
    ui_build::picture(in, "DiamondIcon", at({1.0f, 1.0f}, {-160.0f, -40.0f}, {36.0f, 36.0f}),
                      "Sprites/moneys/MON1000");
    reveal->diamondTxt =
        ui_build::label(in, "DiamondTxt", at({1.0f, 1.0f}, {-80.0f, -40.0f}, {120.0f, 40.0f}), 24);
    // Added last, so when active it lies over the whole reveal, the back button included. Its
    // alpha of 0.01 keeps it practically invisible.
    engine::GameObject* block =
        ui_build::panel(in, "block", {}, {0.0f, 0.0f, 0.0f, 0.01f})->gameObject();
    reveal->block = block;
    block->setActive(false);
}

void buildPopups(TavernScene& tavern, engine::Transform* at_) {
    // Reused for each popup: popupPanel overwrites it, so a popup's component must be added and
    // stored before the next call.
    engine::GameObject* root = nullptr;
    engine::Transform* info = popupPanel(at_, "BannerInfo", {620.0f, 420.0f}, root);
    // Placed on the root, not the panel, so that activating the component's object brings up the
    // dimmer as well.
    auto* rates = root->addComponent<BannerInfo>();
    rates->desc = ui_build::label(info, "Desc", centred({560.0f, 120.0f}, {0.0f, 100.0f}), 22);
    rates->rareRate = ui_build::label(info, "Rare", centred({560.0f, 40.0f}, {0.0f, 0.0f}), 24);
    rates->epicRate = ui_build::label(info, "Epic", centred({560.0f, 40.0f}, {0.0f, -50.0f}), 24);
    rates->legendRate =
        ui_build::label(info, "Legend", centred({560.0f, 40.0f}, {0.0f, -100.0f}), 24);
    tavern.bannerInfo = rates;

    engine::Transform* chest = popupPanel(at_, "ChestBonus", {620.0f, 260.0f}, root);
    tavern.chestBonusPanel = root;
    // A child apart from the panel's other widgets, because viewChestBonus removes all children of
    // the list; using the panel itself would delete the close button too.
    engine::GameObject* list = ui_build::child(chest, "List", centred({560.0f, 140.0f}));
    auto* row = list->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(10.0f);
    // The icons keep their own width instead of being stretched to share the row.
    row->setChildForceExpandWidth(false);
    row->setChildControlWidth(false);
    tavern.chestBonusList = list;

    engine::Transform* special = popupPanel(at_, "SpecialSummon", {640.0f, 480.0f}, root);
    root->setActive(false);
    auto* panel = root->addComponent<specialSummon>();
    // The panel without its dimmer, while the component itself sits on the root.
    panel->content = special->gameObject();
    panel->cardImage =
        ui_build::panel(special, "Card", centred({200.0f, 280.0f}, {0.0f, 40.0f}), kCard);
    panel->kdName =
        ui_build::label(special, "kdName", centred({400.0f, 44.0f}, {0.0f, -130.0f}), 26);
    // The two arrows call the same method with -1 and 1, so the stepping and whatever happens at
    // the ends is decided in specialSummon.
    ui_build::termButton(special, "Prev", centred({60.0f, 60.0f}, {-200.0f, 40.0f}), "<")
        ->onClick()
        .add(on(panel, [](specialSummon& shown) { shown.move(-1); }));
    ui_build::termButton(special, "Next", centred({60.0f, 60.0f}, {200.0f, 40.0f}), ">")
        ->onClick()
        .add(on(panel, [](specialSummon& shown) { shown.move(1); }));
    panel->summonBtn = ui_build::termButton(special, "confirmBtn",
                                            centred({220.0f, 60.0f}, {0.0f, -195.0f}), "Summon");
    panel->summonBtn->onClick().add(on(panel, [](specialSummon& shown) { shown.confirmBtn(); }));
    tavern.specialPanel = panel;

    engine::Transform* kingdoms = popupPanel(at_, "ChangeKingdom", {700.0f, 560.0f}, root);
    auto* kingdomPopup = root->addComponent<ChangeKingdomPopup>();
    // choiceList returns the box container and fills nextKingdom through its parameter; the boxes
    // themselves come later, when the tavern calls fill on opening the popup.
    kingdomPopup->content = choiceList(kingdoms, kingdomPopup->nextKingdom);
    tavern.changeKingdom = kingdomPopup;

    engine::Transform* elements = popupPanel(at_, "ChangeElement", {700.0f, 560.0f}, root);
    auto* elementPopup = root->addComponent<ChangeElementPopup>();
    elementPopup->content = choiceList(elements, elementPopup->nextElement);
    tavern.changeElement = elementPopup;

    // Made after the two change popups, so it is drawn over the one that asks for confirmation.
    engine::GameObject* confirm = engine::Instantiate("Prefabs/ConfirmBox", at_);
    // If the template yields nothing, the tavern is still built and confirmBox stays empty, so its
    // users have to test it.
    if (confirm) {
        ui_build::place(*confirm, at_, {});
        // The close button belongs in the corner of the box's face; without a child named "Panel"
        // it goes in the corner of the whole object instead.
        engine::Transform* face = confirm->transform()->find("Panel");
        ui_build::termButton(face ? face : confirm->transform(), "BtnClose",
                             at({1.0f, 1.0f}, {-40.0f, -32.0f}, {60.0f, 48.0f}), "X")
            ->onClick()
            .add([ref = engine::ObjRef<engine::GameObject>(confirm)] {
                if (engine::GameObject* shown = ref.get()) shown->setActive(false);
            });
        tavern.confirmBox = confirm->getComponent<ConfirmBox>();
        confirm->setActive(false);
    }
}

engine::GameObject* buildTavern(const engine::Template&) {
    engine::GameObject* root = ui_build::fullScreenRoot("Tavern");
    auto* canvas = root->getComponent<engine::Canvas>();
    // The sorting order set next counts for a nested canvas only when this is on.
    canvas->setOverrideSorting(true);  // a nested canvas under the screens' parent
    canvas->setSortingOrder(kSortingOrder);
    // The tree is built and returned inactive, so a half-made screen is not seen; whoever opens
    // the tavern has to activate it.
    root->setActive(false);
    auto* tavern = root->addComponent<TavernScene>();
    engine::Transform* at_ =
        ui_build::panel(root->transform(), "Panel", {}, kBackground)->transform();

    ui_build::termButton(at_, "BtnBack", at({0.0f, 1.0f}, {60.0f, -40.0f}, {90.0f, 56.0f}), "Back")
        ->onClick()
        .add(on(tavern, [](TavernScene& shown) { shown.onBack(); }));
    ui_build::termButton(at_, "BtnShare", at({0.0f, 1.0f}, {170.0f, -40.0f}, {110.0f, 56.0f}),
                         "Share")
        ->onClick()
        .add(on(tavern, [](TavernScene& shown) { shown.ShareFB(); }));
    ui_build::picture(at_, "DiamondIcon", at({1.0f, 1.0f}, {-160.0f, -40.0f}, {36.0f, 36.0f}),
                      "Sprites/moneys/MON1000");
    tavern->diamondTxt =
        ui_build::label(at_, "DiamondTxt", at({1.0f, 1.0f}, {-80.0f, -40.0f}, {120.0f, 40.0f}), 24);

    engine::Button* chest = ui_build::imageButton(
        at_, "ChestIcon", at({0.5f, 1.0f}, {-260.0f, -60.0f}, {64.0f, 64.0f}));
    chest->onClick().add(on(tavern, [](TavernScene& shown) { shown.viewChestBonus(); }));
    // The button's own image serves as the chest icon, so a new chest sprite changes the very
    // thing the player presses.
    tavern->chestIcon = chest->gameObject()->getComponent<engine::Image>();
    ui_build::panel(at_, "ProgressBack", at({0.5f, 1.0f}, {0.0f, -60.0f}, {400.0f, 30.0f}), kPanel);
    // Has the same rectangle as the back panel and comes after it, so the unfilled part lets the
    // back show through.
    engine::Image* bar = ui_build::panel(at_, "ProgressBar",
                                         at({0.5f, 1.0f}, {0.0f, -60.0f}, {400.0f, 30.0f}), kBar);
    // setFillAmount has a visible effect only on a filled image; with another type the bar would
    // look full at any progress.
    bar->setType(engine::Image::Type::Filled);
    bar->setFillMethod(engine::Image::FillMethod::Horizontal);
    bar->setFillAmount(0.0f);
    tavern->progressBar = bar;
    tavern->progressTxt =
        ui_build::label(at_, "ProgressTxt", at({0.5f, 1.0f}, {0.0f, -60.0f}, {400.0f, 30.0f}), 22);

    // Reserved for banner cards: fillCarousel removes all children of this object, so any other
    // widget put here would vanish with the first info answer.
    engine::GameObject* carousel =
        ui_build::child(at_, "Carousel", centred({1200.0f, kBannerSize.y}, {0.0f, -20.0f}));
    auto* row = carousel->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(20.0f);
    // The layout only places the cards side by side; with these settings off they keep their own
    // 280 by 440.
    row->setChildForceExpandWidth(false);
    row->setChildControlWidth(false);
    row->setChildControlHeight(false);
    tavern->carousel = carousel;

    engine::Button* desk = ui_build::imageButton(
        at_, "cardOnDesk", at({0.0f, 0.0f}, {80.0f, 90.0f}, {110.0f, 150.0f}));
    desk->onClick().add(on(tavern, [](TavernScene& shown) { shown.onSpecialCardClick(); }));
    tavern->cardOnDesk = desk->gameObject();
    tavern->specialCardTxt = ui_build::label(desk->transform(), "Count",
                                             at({0.5f, 0.0f}, {0.0f, 20.0f}, {100.0f, 36.0f}), 24);
    // Hidden until checkSpecialCard finds at least one card.
    desk->gameObject()->setActive(false);

    // The order of these calls is the drawing order: the reveal covers the header and carousel
    // made above, and the popups lie over the reveal. The notice strip comes last, so an error can
    // be read over any of them.
    buildReveal(*tavern, at_);
    buildPopups(*tavern, at_);

    engine::Image* strip = ui_build::panel(at_, "noti", centred({700.0f, 64.0f}, {0.0f, 200.0f}),
                                           {0.1f, 0.1f, 0.1f, 0.85f});
    tavern->noti = strip->gameObject();
    tavern->notiTxt = ui_build::label(strip->transform(), "Text", {}, 24);
    strip->gameObject()->setActive(false);
    return root;
}

}  // namespace

// Stores the builders by name and builds nothing yet. It has to run before the tavern first opens,
// since the screen and its banner cards are instantiated by these names. The hero card and confirm
// box templates used by buildTavern are not among them and must be registered as well.
void registerTavernTemplates() {
    engine::Templates::add(BannerPrf::kTemplate, buildBannerCard);
    engine::Templates::add(KingdomBox::kTemplate, buildKingdomBox);
    engine::Templates::add(ElementBox::kTemplate, buildElementBox);
    // The screen router takes screens from the "Other" resources.
    engine::Templates::add(std::string("Other/") + TavernScene::kTemplate, buildTavern);
}
