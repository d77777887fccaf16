/*
 * Builds the home screen's object tree in code and hands the finished pieces to the objects that
 * run it. buildHomeScene is the entry: it creates the root with its two controllers, then adds the
 * town, the adventure map, the hubs and the header under it, and lastly a separate battle canvas.
 * The order of these calls matters, since later siblings are drawn over earlier ones and some
 * steps need objects that earlier steps made. The builders store their results in fields of the
 * router, the home controller and the header, which is how those find the objects afterwards.
 * Press handlers look up a static instance or an ObjRef when they run, so a handler that outlives
 * its target does nothing.
 */
#include "shell/HomeScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "battle/BattleViewTemplate.h"
#include "battle/CanvasFxTemplate.h"
#include "connection/IconPAD_Download.h"
#include "connection/LinkAcountEvent.h"
#include "connection/SelectServer.h"
#include "heroes/HeroCircle.h"
#include "items/blacksmith/Blacksmith.h"
#include "modes/AFKBox.h"
#include "modes/common/AdventureUI.h"
#include "modes/events/ExchangeChristmas.h"
#include "modes/events/GameEvent.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/Easing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/ScreenshotRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Bezier.h"
#include "shell/CScale.h"
#include "shell/C_ImageButton.h"
#include "shell/C_Node.h"
#include "shell/CheckCameraCanvas.h"
#include "shell/FrameLimiter.h"
#include "shell/GUIAnimation.h"
#include "shell/GameManager.h"
#include "shell/HomeGame.h"
#include "shell/MusicManager.h"
#include "shell/ScenesManager.h"
#include "shell/TermText.h"
#include "shell/TitledPopup.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "shop/FastRewardConfirm.h"
#include "shop/GiftCodeReward.h"
#include "shop/Referral.h"
#include "shop/SevenDayTemplates.h"
#include "shop/WelcomeGifts.h"
#include "social/FriendUI.h"
#include "social/MailManager.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// ---- Layout helpers ----------------------------------------------------------------------

using ui_build::at;
using ui_build::Placement;

// The default Placement, passed where a child takes up the whole area of its parent: full-screen
// panels, the label of a pass badge, the press area over the player card.
const Placement kFill{};
// Anchors are fractions of the parent with y pointing up, so 1 is the top edge. Offsets from a top
// or right anchor are therefore negative to move into the screen, as in at(kTopRight, {-80, -120},
// ...).
const Vec2 kTopLeft{0.0f, 1.0f};
const Vec2 kTopRight{1.0f, 1.0f};
const Vec2 kBottomLeft{0.0f, 0.0f};
const Vec2 kBottomRight{1.0f, 0.0f};
const Vec2 kCentre{0.5f, 0.5f};

// The alpha of 0.85 lets a little of what lies behind a panel show through. The profile panel
// takes the same colour with its alpha replaced by 0.6.
constexpr engine::Color kPanel{0.08f, 0.1f, 0.18f, 0.85f};
constexpr engine::Color kButton{0.55f, 0.36f, 0.16f, 1.0f};
constexpr engine::Color kPill{0.1f, 0.1f, 0.12f, 0.8f};
constexpr engine::Color kBadge{0.9f, 0.15f, 0.15f, 1.0f};
// The title of a hub drawn over the town: below the header's "+" and "Energy", which stay on top.
const ui_build::Placement kHubTitle = ui_build::at({0.0f, 1.0f}, {640, -165}, {600, 60});
// Three tenths of a second. The multiplication has to come first: grouped as (3 / 10), the integer
// division would give 0 and the zoom would have no length.
constexpr engine::AnimTicks kZoomTicks = engine::kAnimTicksPerSecond * 3 / 10;

// Returns its argument so that it can wrap a creation expression. Whatever was built inside the
// brackets exists before the object is switched off; components added to the result afterwards
// join an object that is already inactive.
GameObject* hidden(GameObject* object) {
    object->setActive(false);
    return object;
}

// Returns the same label, so a label can be created, aligned and stored in a field in one
// expression.
engine::Text* aligned(engine::Text* label, engine::TextAnchor anchor) {
    label->setAlignment(anchor);
    return label;
}

/// A coloured button with its label as a child showing the term `caption` (none when empty);
/// `onClick` runs on every press.
engine::Button* button(engine::Transform* parent, const char* name, std::string_view caption,
                       const Placement& place, std::function<void()> onClick,
                       engine::Color colour = kButton) {
    const ui_build::LabelledButton made = ui_build::button(parent, name, place);
    // Relies on ui_build::button placing an Image on the button's own object. That image is both
    // coloured and named as the target graphic, so the two must stay the same component.
    auto* face = made.button->getComponent<engine::Image>();
    face->setColor(colour);
    made.button->setTargetGraphic(engine::ObjRef<engine::Graphic>(face));
    made.text->setFontSize(20);
    if (!caption.empty()) TermText::show(made.text, caption);
    // An empty std::function is left out because calling one throws std::bad_function_call.
    // Callers may add further handlers to the returned button, as the chest and the celestial
    // button do.
    if (onClick) made.button->onClick().add(std::move(onClick));
    return made.button;
}

/// Calls `method` on the live router / controller / header when the button is pressed.
template <class T, class... Args>
std::function<void()> on(void (T::*method)(Args...), Args... args) {
    // The method pointer and arguments are copied into the closure, while the instance is read at
    // press time. A button can therefore be wired before its target exists, and it follows a
    // replaced instance. Args is deduced from both the method's signature and the values, so the
    // types must match exactly: a bool parameter needs true, and passing 1 would not compile.
    return [method, args...] {
        if constexpr (std::is_same_v<T, UiManager>) {
            if (UiManager::instance) (UiManager::instance->*method)(args...);
        } else if constexpr (std::is_same_v<T, HomeGame>) {
            if (HomeGame::instance) (HomeGame::instance->*method)(args...);
        } else {
            // The fallback branch serves the header. A method of an unrelated class fails to
            // compile here, which is why the map and the blacksmith's hub bring their own small
            // lambdas.
            if (playerGUIPrf::instance) (playerGUIPrf::instance->*method)(args...);
        }
    };
}

// ---- State machines ----------------------------------------------------------------------

engine::AnimatorStateDef looping(const char* name) {
    // The clip has no length and no events, so a state made here plays nothing by itself and just
    // marks where its machine stands.
    return {.name = name, .clip = {.name = name, .length = 0, .loop = true, .events = {}}};
}

engine::AnimatorTransitionDef transition(const char* from, const char* to, const char* parameter,
                                         engine::AnimatorConditionMode mode) {
    // Without an exit time the change depends on the condition alone and does not wait for a point
    // in the clip, which would have no meaning in the zero-length clips used here.
    return {.from = from,
            .to = to,
            .conditions = {{.parameter = parameter, .mode = mode}},
            .exitTime = std::nullopt};
}

/// The chest's fill level: one state per trigger, entered from any state.
std::shared_ptr<const engine::AnimatorControllerDef> chestController() {
    auto def = std::make_shared<engine::AnimatorControllerDef>();
    def->name = "AfkChest";
    for (const char* level : {"0h", "2h", "4h", "8h"}) {
        def->parameters.push_back({.name = level, .type = engine::AnimatorParameterType::Trigger});
        def->states.push_back(looping(level));
        // The empty source name stands for any state, so the levels need no chain between them: a
        // chest in "8h" goes straight back to "0h" when that trigger fires. Trigger and state
        // share one name, so a new level needs just one more entry in the list above.
        def->transitions.push_back(transition("", level, level, engine::AnimatorConditionMode::If));
    }
    return def;
}

/// A pass badge: running while "IsActivated" is false, not activated once it is set.
std::shared_ptr<const engine::AnimatorControllerDef> passController() {
    auto def = std::make_shared<engine::AnimatorControllerDef>();
    def->name = "VipPass";
    def->parameters.push_back({.name = "IsActivated", .type = engine::AnimatorParameterType::Bool});
    def->states.push_back(looping("Running"));
    def->states.push_back(looping("NotActivated"));
    // The two transitions mirror each other, If one way and IfNot the other, so the badge follows
    // the flag in both directions. With the first alone it would stay in "NotActivated" after the
    // flag was cleared.
    def->transitions.push_back(
        transition("Running", "NotActivated", "IsActivated", engine::AnimatorConditionMode::If));
    def->transitions.push_back(
        transition("NotActivated", "Running", "IsActivated", engine::AnimatorConditionMode::IfNot));
    return def;
}

// ---- The home town and the adventure map -------------------------------------------------

void nodeBadge(GameObject& parent, const char* name, const char* nodeId) {
    // Unlike badge further down, this passes the node id at creation and returns nothing, for
    // badges that no field has to remember.
    ui_build::badge(parent.transform(), name, at(kTopRight, {-8, -8}, {22, 22}), kBadge, nodeId);
}

/// A town place: its picture takes touches only where it is drawn, and a press dips it a little
/// and eases it back, so a tap is seen at once.
void townPlace(engine::Button& place) {
    auto* shape = place.gameObject()->addComponent<C_ImageButton>();
    // The closure holds an ObjRef instead of the raw pointer, so a press that arrives after the
    // component is destroyed finds null and is skipped.
    place.onClick().add([shape = engine::ObjRef<C_ImageButton>(shape)] {
        if (C_ImageButton* alive = shape.get()) alive->OnClick();
    });
    auto* pop = place.gameObject()->addComponent<GUIAnimation>();
    pop->loadType = LoadType::OnButtonClick;
    pop->Scale->enable = true;
    // A scale factor, not a size: a 200 by 90 button shrinks to 184 by 82.8 at the bottom of the
    // dip, which takes 0.15 s.
    pop->Scale->TargetScale = {0.92f, 0.92f};
    pop->Scale->Duration_AnimationIn = 0.15f;
    pop->Scale->EaseType = engine::EaseType::EaseOutQuad;
}

// Creates the places as direct children of the town, then gives them their touch shape and press
// effect in one pass at the end. It also fills the home controller's reference to the cottage
// button, so the controller must exist before this is called.
GameObject* buildHomeTown(GameObject& root, HomeGame& home) {
    GameObject* town =
        ui_build::panel(root.transform(), "HomeScene", kFill, {0.28f, 0.5f, 0.32f, 1.0f})
            ->gameObject();
    engine::Button* tavern = button(town->transform(), "BtnTavern", "LB_Tavern",
                                    at(kCentre, {-330, 120}, {200, 90}), on(&HomeGame::showTavern));
    nodeBadge(*tavern->gameObject(), "NotiTavern", "tavern");
    button(town->transform(), "BtnShop", "LB_Shop", at(kCentre, {-60, 160}, {200, 90}),
           on(&HomeGame::OnTouchShopInGame));
    button(town->transform(), "BtnBlessing", "LB_Blessing", at(kCentre, {240, 120}, {200, 90}),
           on(&HomeGame::OnTouchBlessing));
    // The hero menu is a panel of this scene (no scene of its own to change to).
    button(town->transform(), "BtnHeroCircle", "LB_HeroCircle", at(kCentre, {-330, -80}, {200, 90}),
           on(&UiManager::showHeroCircle, true));
    button(town->transform(), "BtnBlacksmith", "LB_Blacksmith", at(kCentre, {240, -80}, {200, 90}),
           on(&UiManager::showBlackSmith, true));
    GameObject* cottage =
        ui_build::child(town->transform(), "Cottage", at(kCentre, {-60, -60}, {200, 90}));
    // The reference is to the button itself, not to the "Cottage" object around it. The button
    // fills that wrapper, so its position and size are set on the wrapper.
    home.posBtnZirari = button(cottage->transform(), "BtnZirari", "LB_Cottage", kFill,
                               on(&UiManager::showZirariCottage, true))
                            ->gameObject();
    button(town->transform(), "BtnSageAcademy", "LB_SageAcademy",
           at(kCentre, {-60, -180}, {200, 70}), on(&UiManager::showSageAcademy, true));
    button(town->transform(), "BtnAlliance", "LB_Alliance", at(kCentre, {240, -180}, {200, 70}),
           on(&UiManager::showAlliance, true));
    // The celestial screen knows it was opened from the home.
    button(town->transform(), "BtnCelestial", "LB_Celestial", at(kCentre, {-330, -180}, {200, 70}),
           on(&playerGUIPrf::getCelestialInfo))
        ->onClick()
        .add(on(&UiManager::showCelestial, true));
    // Has to run after the last place is added, since a button created later would miss the press
    // effect. The search goes into children because the cottage's button sits one level below its
    // wrapper; the other places carry the button themselves. Passing true includes inactive
    // objects.
    for (engine::Transform* place : town->transform()->children()) {
        if (auto* face = place->gameObject()->getComponentInChildren<engine::Button>(true))
            townPlace(*face);
    }
    return town;
}

// The map starts hidden because the town is the first base shown. Its buttons come from one table,
// so a new place is a new row plus a method on the hub.
GameObject* buildAdventureMap(GameObject& root) {
    GameObject* map = hidden(
        ui_build::panel(root.transform(), "AdventureScene", kFill, {0.42f, 0.34f, 0.2f, 1.0f})
            ->gameObject());
    auto* hub = map->addComponent<AdventureUI>();
    // Shared by the seven handlers below. They check it on each press, so none of them calls into
    // a destroyed hub.
    const engine::ObjRef<AdventureUI> self(hub);
    const struct {
        const char* name;
        const char* caption;
        Vec2 position;
        void (AdventureUI::*open)();
    } places[] = {
        {"BtnCampaign", "LB_Campaign", {-330, 120}, &AdventureUI::OnTouchCampaign},
        {"BtnTower", "LB_TowerOfTime", {-60, 160}, &AdventureUI::OnTouchTower},
        {"BtnArena", "LB_Arena", {240, 120}, &AdventureUI::OnTouchArena},
        {"BtnMonsterHunt", "LB_MonsterHunt", {-330, -80}, &AdventureUI::onTouchMonsterHunt},
        {"BtnMilestone", "LB_Milestone", {-60, -60}, &AdventureUI::OnTouchBlessing},
        {"BtnMission", "LB_Mission", {240, -80}, &AdventureUI::OnTouchMission},
        {"BtnExpedition", "LB_Expedition", {-60, -180}, &AdventureUI::OnTouchDarkGate},
    };
    std::size_t slot = 0;
    for (const auto& place : places) {
        // The method pointer is copied out of the row because the table is a local array that is
        // gone once this function returns, while the handlers live as long as their buttons.
        const auto open = place.open;
        engine::Button* made = button(map->transform(), place.name, place.caption,
                                      at(kCentre, place.position, {200, 90}), [self, open] {
                                          if (AdventureUI* alive = self.get()) (alive->*open)();
                                      });
        // arrButtons is filled in table order, from the campaign at index 0 to the expedition at
        // index 6. It is written by index and not grown here, so it needs room for every row, and
        // reordering the table changes which button an index means.
        hub->arrButtons[slot++] = made;
        // The campaign button is recognised by its handler, not by its row, so it stays correct
        // when the table is reordered.
        if (open == &AdventureUI::OnTouchCampaign) hub->btnCampaign = made;
    }
    return map;
}

// ---- The header --------------------------------------------------------------------------

engine::Text* currency(GameObject& bar, const char* name, const char* icon, float x) {
    // Each pill is 170 wide and the callers place them 180 apart (-110, -290, -470), which leaves
    // a gap of 10. Just the amount label is returned, for the header to write into; the icon is
    // fixed by the name given here.
    GameObject* pill =
        ui_build::panel(bar.transform(), name, at(kTopRight, {x, -36}, {170, 44}), kPill)
            ->gameObject();
    ui_build::picture(pill->transform(), "Icon", at({0.0f, 0.5f}, {22, 0}, {36, 36}),
                      std::string("Sprites/moneys/") + icon);
    return aligned(
        ui_build::label(pill->transform(), "Amount", at(kCentre, {14, 0}, {120, 40}), 22),
        engine::TextAnchor::MiddleRight);
}

GameObject* popupPanel(GameObject& header, const char* name, const char* title) {
    // Makes the frame and title. The content is added by the caller, which passes the panel on to
    // the popup's own build function.
    return ui_build::titledPopup(header.transform(), name, title, kPanel);
}

// Delivers two results: the animator as the return value and the remaining-time label through the
// reference parameter. The two callers use y -150 and -222, so badges 64 high sit 8 apart.
engine::Animator* passTimer(GameObject& header, const char* name, float y,
                            engine::ObjRef<engine::Text>& label) {
    GameObject* pass =
        ui_build::panel(header.transform(), name, at(kTopLeft, {90, y}, {150, 64}), kPill)
            ->gameObject();
    label = ui_build::label(pass->transform(), "Remaining", kFill, 16);
    auto* animator = pass->addComponent<engine::Animator>();
    animator->setController(passController());
    return animator;
}

// Leaves the node id to the caller, which sets it on the returned badge or keeps the badge in a
// field to switch it on and off.
C_Node* badge(GameObject& parent, const char* name) {
    return ui_build::badge(parent.transform(), name, at(kTopRight, {-8, -8}, {22, 22}), kBadge);
}

/// Shows the account screen made from `path` under `parent`, making it on the first press;
/// a screenshot is asked for under the last part of its path.
std::function<void()> openScreen(GameObject& parent, const char* path) {
    // The closure is mutable because it remembers the screen it made between presses. A copy of
    // the closure has its own memory, so two buttons given copies would each make a screen. The
    // path is kept as a bare pointer, so it must be a string literal or otherwise outlive the
    // button.
    return [parent = engine::ObjRef<GameObject>(&parent), path,
            made = engine::ObjRef<GameObject>()]() mutable {
        if (made) {
            made->setActive(true);
        } else if (GameObject* host = parent.get()) {
            // If this fails, made stays empty, no screenshot is requested, and the next press
            // tries again. The same happens after the screen has been destroyed, since the
            // reference then tests false.
            made = engine::Instantiate(path, host->transform());  // a failure is logged
        }
        const std::string_view name(path);
        // For "Scenes/LanguageBox" the last slash is at index 6, so the name starts at 7 and is
        // "LanguageBox". A path without a slash also works: rfind gives npos, adding 1 wraps to 0,
        // and the whole path is used.
        if (made) engine::render::requestScreenshot(name.substr(name.rfind('/') + 1));
    };
}

/// The profile panel: the own profile popup (made on first showing) with the account screens'
/// buttons beside it; the screens open over it.
GameObject* buildProfilePanel(GameObject& header) {
    GameObject* profile =
        hidden(ui_build::panel(header.transform(), "Profile", kFill, kPanel.withAlpha(0.6f))
                   ->gameObject());
    const struct {
        const char* name;
        const char* term;
        std::function<void()> press;
    } actions[] = {
        {"BtnSetting", "LB_Setting", openScreen(*profile, "Scenes/Setting")},
        {"BtnLanguage", "LB_Language", openScreen(*profile, "Scenes/LanguageBox")},
        {"BtnSupport", "LB_Support", openScreen(*profile, "Scenes/Support")},
        {"BtnCommunity", "LB_Community", on(&playerGUIPrf::showCommunity)},
        {"BtnServer", "LB_Server",
         [panel = engine::ObjRef<GameObject>(profile)] {
             // The server list opens as a child of the profile panel, so it needs that panel alive
             // and is hidden together with it.
             if (GameObject* host = panel.get()) SelectServer::open(host->transform());
         }},
        {"BtnAccount", "Link_Account", on(&playerGUIPrf::showLinkAccount)},
        {"BtnClose", "Close",
         [] {
             if (!playerGUIPrf::instance) return;
             playerGUIPrf::instance->PlaySoundMenuClose();
             playerGUIPrf::instance->closeProfile();
         }},
        {"BtnLogout", "LB_Logout", on(&playerGUIPrf::Logout)},
    };
    // Rows step down by 70 with buttons 56 high, leaving 14 between them; the eighth and last sits
    // at -550.
    float y = -60;
    for (const auto& action : actions) {
        button(profile->transform(), action.name, action.term, at(kTopRight, {-70, y}, {124, 56}),
               action.press);
        y -= 70;
    }
    return profile;
}

/// The reward flight: five slots from the middle of the screen, where the reward popups
/// show, to the player card (0), the gold (1), diamond (2) and merit (3) counters and the bag
/// (4); the reward cells give each slot its icon. A landing zooms the counters.
void buildRewardFlight(GameObject& header, playerGUIPrf& gui, GameObject& bag) {
    // The flight's point lists, its prf list and the ends array below are parallel: one index
    // means the same slot in each. Slots must therefore be added to them together and in the
    // documented order.
    auto* flight = ui_build::child(header.transform(), "BezierNode", kFill)->addComponent<Bezier>();
    flight->FlyRandom = false;
    flight->numpfr = playerGUIPrf::kFlightCopies;
    // Needs one entry per slot. If kFlightSlots grew without a new entry here, the rest of the
    // array would be null and the loop below would dereference it.
    GameObject* const ends[playerGUIPrf::kFlightSlots] = {
        gui.playerLv->gameObject(), gui.GoldTxt->gameObject(), gui.ĐiamondTxt->gameObject(),
        gui.DeedStoneTxt->gameObject(), &bag};
    for (GameObject* end : ends) {
        // The start and middle points belong to the flight, at 40 below and 220 above the centre,
        // so the path rises before it turns to its goal. The end point is a child of the target
        // itself, so it moves along when that counter or button is moved.
        flight->pointStart.emplace_back(
            ui_build::child(flight->transform(), "start", ui_build::centred({}, {0, -40})));
        flight->pointMid.emplace_back(
            ui_build::child(flight->transform(), "mid", ui_build::centred({}, {0, 220})));
        flight->pointEnd.emplace_back(ui_build::child(end->transform(), "end", kFill));
        // The slot starts without a picture; this entry just keeps the list as long as the point
        // lists until a reward cell supplies one.
        flight->prf.push_back(nullptr);
    }
    flight->prfTypeNum = playerGUIPrf::kFlightSlots;
    flight->checkPrfTypeNum = flight->prfTypeNum;
    flight->onEndEach.add(on(&playerGUIPrf::bezierZoom));
    gui.bezierNode = flight;
    const engine::AnimationClipDef zoom{
        .name = "BezierZoom", .length = kZoomTicks, .loop = false, .events = {}};
    // Walks over the addresses of the two fields, so the comparison below can tell which counter's
    // text to use and the new player can be written straight into the field.
    for (engine::ObjRef<engine::ClipPlayer>* counter : {&gui.bzGold, &gui.bzDeed}) {
        engine::GameObject* text =
            counter == &gui.bzGold ? gui.GoldTxt->gameObject() : gui.DeedStoneTxt->gameObject();
        auto* clips = text->addComponent<engine::ClipPlayer>();
        clips->setClips({zoom});
        *counter = clips;
    }
}

// Fills the header's fields as it goes, from the player card to the popups, and switches the
// header on at the very end. The bag button is picked up on the way because the reward flight
// needs it as a landing point.
GameObject* buildHeader(GameObject& root) {
    // Built inactive, so the header's first show runs with its fields bound.
    GameObject* header = hidden(ui_build::child(root.transform(), "CanvasStatic", kFill));
    auto* canvas = header->addComponent<engine::Canvas>();
    // The header gets a sorting order of its own instead of taking that of the root canvas, so it
    // stays above the hubs and panels of the home whatever their place among the siblings.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(10);
    header->addComponent<engine::GraphicRaycaster>();  // a nested canvas takes touches itself
    auto* gui = header->addComponent<playerGUIPrf>();

    // Player card, top left.
    GameObject* card = ui_build::panel(header->transform(), "PlayerCard",
                                       at(kTopLeft, {190, -56}, {360, 96}), kPanel)
                           ->gameObject();
    // Avatar and frame share one centre, 80 against 90 wide, so the frame shows as a rim of 5 on
    // each side. The frame is made second and lies over the picture, which is visible through its
    // alpha of 0.6.
    gui->avatar = ui_build::panel(card->transform(), "Avatar", at({0.0f, 0.5f}, {50, 0}, {80, 80}),
                                  engine::Color::white());
    gui->frame = ui_build::panel(card->transform(), "Frame", at({0.0f, 0.5f}, {50, 0}, {90, 90}),
                                 engine::Color::white().withAlpha(0.6f));
    gui->playerName = aligned(
        ui_build::label(card->transform(), "PlayerName", at(kTopLeft, {200, -28}, {200, 34}), 24),
        engine::TextAnchor::MiddleLeft);
    gui->playerLv = aligned(
        ui_build::label(card->transform(), "PlayerLv", at(kTopLeft, {175, -70}, {50, 30}), 20),
        engine::TextAnchor::MiddleLeft);
    gui->playerVip = aligned(
        ui_build::label(card->transform(), "PlayerVip", at(kTopLeft, {300, -70}, {50, 30}), 20),
        engine::TextAnchor::MiddleLeft);
    // The two captions are fixed terms and need no field; the header keeps references to the name
    // and the numbers, which it has to update.
    TermText::show(
        ui_build::label(card->transform(), "LvCaption", at(kTopLeft, {125, -70}, {40, 30}), 18),
        "LB_Lv");
    TermText::show(
        ui_build::label(card->transform(), "VipCaption", at(kTopLeft, {245, -70}, {50, 30}), 18),
        "LB_VIP");
    // A colourless button over the whole card, added after the labels so that it lies on top of
    // them. The card shows through and a press anywhere on it opens the profile.
    button(card->transform(), "BtnProfile", "", kFill, on(&playerGUIPrf::openProfile),
           engine::Color::clear());

    // Currencies, top right.
    gui->GoldTxt = currency(*header, "Gold", "MON1001", -110);
    gui->ĐiamondTxt = currency(*header, "Diamond", "MON1000", -290);
    gui->DeedStoneTxt = currency(*header, "DeedStone", "MON1002", -470);
    button(header->transform(), "BtnStore", "LB_Add", at(kTopRight, {-600, -36}, {44, 44}),
           on(&playerGUIPrf::ChangeIAP));
    // The energy counter opens the energy box over the header.
    button(header->transform(), "BtnEnergy", "LB_Energy", at(kTopRight, {-640, -100}, {170, 44}),
           openScreen(*header, "Prefabs/EnergyPref"));

    // VIP passes under the card.
    gui->Animator_VipProtector = passTimer(*header, "VipProtector", -150, gui->Vip_Protector);
    gui->Animator_VipArchMage = passTimer(*header, "VipArchMage", -222, gui->Vip_ArchMage);

    // Side buttons, right.
    const struct {
        const char* name;
        const char* caption;
        void (playerGUIPrf::*press)();
    } side[] = {
        {"BtnChat", "LB_Chat", &playerGUIPrf::OnTouchChatBtn},
        {"BtnVip", "LB_VIP", &playerGUIPrf::ChangeVipIAP},
        {"BtnFriend", "LB_Friends", &playerGUIPrf::OnTouchFriend},
        {"BtnQuest", "LB_Quests", &playerGUIPrf::OnShowQuest},
        {"BtnGiftCode", "LB_GiftCode", &playerGUIPrf::openGiftCodeReward},
        {"BtnCommunity", "LB_Community", &playerGUIPrf::showCommunity},
        {"BtnBag", "LB_Bag", &playerGUIPrf::showBag},
        {"BtnLinkAccount", "Link_Account", &playerGUIPrf::showLinkAccount},
    };
    // Rows start at -120 and step by 62, with buttons 52 high, so the gap is 10 and the eighth row
    // is at -554. The mail and events buttons repeat the heights of the first two rows, -120 and
    // -182, as plain numbers, so they have to be changed along with these.
    float y = -120;
    GameObject* bag = nullptr;  // where rewards other than the main currencies land
    for (const auto& entry : side) {
        engine::Button* pressed =
            button(header->transform(), entry.name, entry.caption,
                   at(kTopRight, {-80, y}, {130, 52}), on(&playerGUIPrf::PlaySoundMenuSelect));
        // Added as a second handler, after the menu sound that the button was created with, so one
        // press does both without the header's methods having to play the sound.
        pressed->onClick().add(on(entry.press));
        // The list ends up with nine buttons: the eight of this table and then mail. Events,
        // heroes, check-in and the base switch are not in it.
        gui->tutorialLockBts.emplace_back(pressed);
        if (entry.press == &playerGUIPrf::OnTouchFriend) gui->btnFriend = pressed->gameObject();
        // Found by its handler, so the row may move. It must stay in the table, though, because
        // the reward flight dereferences this pointer for its fifth slot.
        if (entry.press == &playerGUIPrf::showBag) bag = pressed->gameObject();
        y -= 62;
    }
    // Events, left of the second side button, with the events badge.
    engine::Button* events =
        button(header->transform(), "BtnEvents", "LB_Events",
               at(kTopRight, {-220, -182}, {130, 52}), on(&playerGUIPrf::OnTouchEvents));
    badge(*events->gameObject(), "NotiEvents")->id = "events";
    // Mail, left of the first side button, with the mail badge.
    engine::Button* mail =
        button(header->transform(), "BtnMail", "LB_Mail", at(kTopRight, {-220, -120}, {130, 52}),
               on(&playerGUIPrf::OnTouchMail));
    gui->tutorialLockBts.emplace_back(mail);
    badge(*mail->gameObject(), "NotiMail")->id = "mail";
    gui->heroLibraryBtn =
        button(header->transform(), "BtnHeroes", "LB_Heroes", at(kBottomLeft, {90, 50}, {150, 70}),
               on(&playerGUIPrf::showHeroLibrary))
            ->gameObject();
    engine::Button* checkIn =
        button(header->transform(), "BtnCheckIn", "LB_CheckIn", at(kTopLeft, {460, -56}, {130, 52}),
               on(&playerGUIPrf::OnCheckInClick));
    nodeBadge(*checkIn->gameObject(), "NotiCheckIn", "btn_check_in");
    // Hidden after its badge is attached; the badge is a child and appears and disappears with the
    // button.
    gui->Check_In = hidden(checkIn->gameObject());
    // Under the check-in, clear of the store's "+" and the energy counter.
    gui->SpecialBanner = hidden(ui_build::panel(header->transform(), "SpecialBanner",
                                                at(kTopLeft, {460, -112}, {150, 52}), kBadge)
                                    ->gameObject());
    TermText::show(ui_build::label(gui->SpecialBanner.get()->transform(), "Label", kFill, 18),
                   "LB_SpecialOffer");

    // Base switch, bottom right, with the badge of the base it leads to; the home town is the
    // first base, so it leads to the map until the header switches it.
    engine::Button* change =
        button(header->transform(), "BtnChangeScene", "", at(kBottomRight, {-110, 60}, {180, 90}),
               on(&playerGUIPrf::showAdventure, true), {0.2f, 0.45f, 0.7f, 1.0f});
    gui->changeSceneBtn = change;
    // The helper returns just the button, so its label is fetched as the first child. This relies
    // on ui_build::button making the label first and on the badges below being added later, behind
    // it.
    gui->changeSceneTxt = change->gameObject()
                              ->transform()
                              ->children()
                              .front()
                              ->gameObject()
                              ->getComponent<engine::Text>();
    gui->Home = "Sprites/Home/btn_home";
    gui->Adventures = "Sprites/Home/btn_adventure";
    // The button was created with an empty caption, so its first term is set here. It names the
    // destination, the map, not the base being shown.
    TermText::show(gui->changeSceneTxt.get(), "Adventure");
    gui->notiHome = badge(*change->gameObject(), "NotiHome");
    // Both badges occupy the same corner, so one of them has to be off. The switch first leads to
    // the map, which leaves the map's badge on and the home's hidden.
    gui->notiHome->gameObject()->setActive(false);
    gui->notiAdv = badge(*change->gameObject(), "NotiAdv");

    // Idle loot on the map.
    GameObject* chest = hidden(button(header->transform(), "Chest", "LB_IdleLoot",
                                      at(kBottomRight, {-320, 60}, {140, 90}),
                                      on(&playerGUIPrf::PlaySoundAFKRewardChest))
                                   ->gameObject());
    // The press first plays the chest sound, given at creation, and then asks for the idle-loot
    // data through this second handler.
    chest->getComponent<engine::Button>()->onClick().add(on(&playerGUIPrf::sendrequestAFKInfo));
    gui->chest = chest;
    auto* chestLevel = chest->addComponent<engine::Animator>();
    chestLevel->setController(chestController());
    gui->afkBox = chestLevel;
    gui->fastRewardIcon =
        hidden(button(header->transform(), "FastReward", "LB_FastReward",
                      at(kBottomRight, {-490, 60}, {140, 90}), on(&playerGUIPrf::FastRewardBtn))
                   ->gameObject());

    // Popups, hidden until opened.
    // The event list first: the screens its banners open are drawn above it.
    gui->eventList = popupPanel(*header, "GameEvent", "LB_Events");
    // The same pattern repeats for the popups below: the field receives the empty panel, then the
    // popup's build fills it. This happens while the header is still inactive.
    GameEvent::build(*gui->eventList.get());
    gui->AFKPopUp = popupPanel(*header, "AFKPopUp", "LB_IdleLoot");
    AFKBox::build(*gui->AFKPopUp.get());
    gui->fastRewardPopUp = popupPanel(*header, "FastRewardPopUp", "LB_FastReward");
    FastRewardConfirm::build(*gui->fastRewardPopUp.get());
    // Opening the popup from its icon also prepares the claim video.
    if (auto* icon = gui->fastRewardIcon.get()->getComponent<engine::Button>()) {
        // The component is looked up once, here, so this has to come after
        // FastRewardConfirm::build has filled the popup. Without the component the reference is
        // empty and the extra handler does nothing.
        icon->onClick().add([offer = engine::ObjRef<FastRewardConfirm>(
                                 gui->fastRewardPopUp.get()->getComponent<FastRewardConfirm>())] {
            if (FastRewardConfirm* shown = offer.get()) shown->LoadRewardVideo();
        });
    }
    gui->profile = buildProfilePanel(*header);
    gui->DialogFriend = popupPanel(*header, "DialogFriend", "LB_Friends");
    FriendUI::build(*gui->DialogFriend.get());
    // Mail makes its own panel, so it does not go through popupPanel like its neighbours; the
    // field still stores the game object, as for the others.
    gui->DialogMail = MailManager::create(header->transform())->gameObject();
    gui->giftCodeReward = popupPanel(*header, "GiftCodeReward", "LB_GiftCode");
    GiftCodeReward::build(*gui->giftCodeReward.get());
    gui->linkAcountEvent = popupPanel(*header, "LinkAccountEvent", "LB_LinkYourAccount");
    LinkAcountEvent::build(*gui->linkAcountEvent.get());
    gui->welcomeGift = popupPanel(*header, "WelcomeGift", "LB_WelcomeGifts");
    WelcomeGifts::build(*gui->welcomeGift.get());
    gui->referral = popupPanel(*header, "Referral", "LB_Referral");
    Referral::build(*gui->referral.get());
    gui->UIXmas = popupPanel(*header, "UIXmas", "LB_CandyExchange");
    ExchangeChristmas::build(*gui->UIXmas.get());
    // After the popups: a reward flies over the popup (and its dimmer) that gave it.
    buildRewardFlight(*header, *gui, *bag);
    gui->BoxDisableBtn = hidden(ui_build::child(header->transform(), "BoxDisableBtn",
                                                at(kTopRight, {-80, -240}, {140, 320})));
    gui->GrayBtn = "GrayBtn";
    // Kept as the last step. Anything the header needs on its first show, including new popups or
    // fields, has to be built above this line.
    header->setActive(true);
    return header;
}

/// The blacksmith's hub: its two workshops and the way back.
void buildBlacksmithHub(GameObject& hub) {
    hub.addComponent<Blacksmith>();
    // The counterpart of on for the blacksmith: it takes the method pointer by value and reads the
    // static instance at press time. The lambda names its return type so that the result can go
    // directly to button as a std::function.
    const auto onHub = [](void (Blacksmith::*method)()) -> std::function<void()> {
        return [method] {
            if (Blacksmith::instance) (Blacksmith::instance->*method)();
        };
    };
    TermText::show(ui_build::label(hub.transform(), "Title", kHubTitle, 32), "LB_Blacksmith");
    button(hub.transform(), "BtnArmory", "LB_Armory", at(kCentre, {-200, 0}, {260, 120}),
           onHub(&Blacksmith::OpenArmory));
    button(hub.transform(), "BtnGemWork", "LB_GemWork", at(kCentre, {200, 0}, {260, 120}),
           onHub(&Blacksmith::OpenGemWork));
    // Clear of the header's corner buttons, which stay over the hub.
    button(hub.transform(), "BtnBack", "Back", at(kCentre, {0, -260}, {200, 70}),
           onHub(&Blacksmith::OnBack));
}

}  // namespace

// Call once for a new home scene. Controllers come first, then the layers from back to front, then
// the links between parts that need both ends to exist.
void buildHomeScene() {
    // The persistent music player; a copy built by a later home scene destroys itself.
    GameObject::create("MusicManager")->addComponent<MusicManager>();
    // Like the music player, this and the frame limiter get objects of their own rather than a
    // place under the home root, so hiding the home leaves them running.
    GameObject::create("ScenesManager")->addComponent<ScenesManager>();
    GameObject::create("FrameLimiter")->addComponent<FrameLimiter>();

    GameObject* root = ui_build::screenRoot("HomeGame");
    // Both controllers are added before any content because the town builder writes into the home
    // controller and the steps below fill the router's fields.
    auto* home = root->addComponent<HomeGame>();
    auto* router = root->addComponent<UiManager>();
    // The field holds the root object, not the HomeGame controller that sits on it, despite
    // sharing the class's name.
    router->HomeGame = root;
    router->HomeScene = buildHomeTown(*root, *home);
    router->AdventureScene = buildAdventureMap(*root);
    // The special-offer strip, when the shop registered it: over the town and the map, under
    // every screen that opens on them.
    if (engine::Templates::has(seven_day_templates::kOfferStrip))
        engine::Instantiate(seven_day_templates::kOfferStrip, root->transform());
    // An empty full-size container. Its place in the order puts whatever is added to it above the
    // town, the map and the offer strip, but below the header.
    router->CanvasScenes_Height = ui_build::child(root->transform(), "CanvasScenes_Height", kFill);
    router->HeroCircle =
        hidden(ui_build::panel(root->transform(), "HeroCircle", kFill, kPanel)->gameObject());
    router->BlackSmithScene =
        hidden(ui_build::panel(root->transform(), "BlackSmithScene", kFill, kPanel)->gameObject());
    TermText::show(ui_build::label(router->HeroCircle.get()->transform(), "Title", kHubTitle, 32),
                   "LB_HeroCircle");
    // Runs after the title is made, so what it adds to the panel comes later in the drawing order
    // than the title.
    HeroCircle::attach(*router->HeroCircle.get());
    buildBlacksmithHub(*router->BlackSmithScene.get());
    router->CanvasStatic = buildHeader(*root);
    // The header tour points at the town's way to the sages.
    if (auto* gui = router->CanvasStatic->getComponentInChildren<playerGUIPrf>(true)) {
        // Looks the button up by the name given in buildHomeTown, so the two strings must be
        // changed together. If nothing is found, sageBtn becomes null rather than keeping an old
        // value.
        engine::Transform* sage = router->HomeScene->transform()->find("BtnSageAcademy");
        gui->sageBtn = sage ? sage->gameObject() : nullptr;
    }
    // The later asset packs' progress badge, shown by the game manager while packs are missing.
    GameObject* downloadBadge = hidden(IconPAD_Download::create(root->transform())->gameObject());
    // The badge is created either way. Without a game manager it has no one here to show it and
    // stays hidden.
    if (GameManager::instance) GameManager::instance->IconDownloadPADAll = downloadBadge;
    // A template path, stored as text; nothing is created from it at this point.
    router->tutorial = "Prefabs/Tutorial/TutorialManager";

    // A screen root of its own, not a child of the home root, so the home and the battle can be
    // shown and hidden independently. It is switched off before the battle view is built into it.
    GameObject* battle = hidden(ui_build::screenRoot("FightingP2"));
    // Uses the Canvas that screenRoot is expected to put on the object. The order of 1 is below
    // the header's 10.
    battle->getComponent<engine::Canvas>()->setSortingOrder(1);
    router->FightingP2 = battle;
    // The battle canvas draws through the battle's camera, made with the view below.
    battle->addComponent<CheckCameraCanvas>();
    BattleViewTemplate::build(*battle);
    buildCanvasFx(*battle);
}
