/*
 * Builds the battle HUD in code and binds its widgets to FightingUI, PlayGame and the board. build
 * creates the parts one after another under the screen's transform, from the background up to the
 * popups; the helpers make widgets, store them in public fields and attach click handlers.
 * Handlers hold an ObjRef to their target and do nothing once it is gone. buildComboText is a
 * separate step because it also needs the board controller, whose animator and text fields it
 * fills. registerAll has to run before the combo report creates rows, as the report knows its row
 * just by template key.
 */
#include "battle/BattleHudTemplate.h"

#include <memory>
#include <string>

#include "battle/FightingUI.h"
#include "battle/ItemIconTeamBonus.h"
#include "battle/PlayGame.h"
#include "board/BoardPuzzleController.h"
#include "board/NodeReportPrefab.h"
#include "board/ReportComboUI.h"
#include "connection/ServersManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/C_BtnScaleTime.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using PuzzleGamePlay::BoardPuzzleController;
using PuzzleGamePlay::NodeReportPrefab;
using PuzzleGamePlay::ReportComboUI;
using ui_build::at;
using ui_build::Placement;
using Vec2 = engine::Vec2;

const Placement kFill{};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};
constexpr engine::Color kShade{0.05f, 0.05f, 0.1f, 0.85f};
constexpr engine::Color kBar{0.95f, 0.75f, 0.2f, 1.0f};
constexpr engine::Color kField{0.15f, 0.15f, 0.22f, 1.0f};
constexpr engine::Color kRowNumber{0.1f, 0.1f, 0.18f, 1.0f};
constexpr engine::Color kButtonFace{0.25f, 0.45f, 0.8f, 1.0f};
constexpr engine::Color kComboColour{1.0f, 0.85f, 0.3f, 1.0f};
// Evaluated left to right this is three tenths of a second; with 3 / 10 written first, the integer
// division would give 0.
constexpr engine::AnimTicks kComboAppear = engine::kAnimTicksPerSecond * 3 / 10;
constexpr engine::AnimTicks kComboGrow = engine::kAnimTicksPerSecond / 5;
constexpr engine::AnimTicks kComboLeave = engine::kAnimTicksPerSecond / 2;
// Names both the state in the controller and the one the state handler in buildComboText looks
// for, so the two cannot drift apart.
constexpr const char* kComboHidden = "Hidden";

engine::Text* hudText(engine::Transform* parent, const char* name, const Placement& where,
                      int size) {
    engine::Text* label = ui_build::label(parent, name, where, size);
    // Labels let touches pass, so text on a button or a popup does not get in the way of the tap.
    label->setRaycastTarget(false);
    return label;
}

engine::Text* termText(engine::Transform* parent, const char* name, const Placement& where,
                       int size, const char* term) {
    engine::Text* label = hudText(parent, name, where, size);
    TermText::show(label, term);
    return label;
}

/// A captioned button whose face stays readable until its sprite comes.
engine::Button* hudButton(engine::Transform* hud, const char* name, const Placement& where,
                          std::string_view caption) {
    engine::Button* button = ui_build::imageButton(hud, name, where, caption);
    button->gameObject()->getComponent<engine::Image>()->setColor(kButtonFace);
    return button;
}

/// A button calling `handler` on the screen while it exists.
template <class Handler>
void onTap(engine::Button& button, FightingUI& screen, Handler handler) {
    // The handler runs with a live screen only; both the reference and the handler are copied into
    // the callback, which outlasts this call.
    const engine::ObjRef<FightingUI> self(&screen);
    button.onClick().add([self, handler] {
        if (FightingUI* me = self.get()) handler(*me);
    });
}

// Hands its argument back, so a widget can be built, hidden and stored in one expression.
engine::GameObject* hidden(engine::GameObject* object) {
    object->setActive(false);
    return object;
}

/// A popup over the screen with its title; a tap anywhere on it closes it.
engine::GameObject* popup(engine::Transform* hud, const char* name, const char* title) {
    // The shade fills the parent and is the button's target graphic, which makes the whole surface
    // the close area.
    engine::Image* shade = ui_build::panel(hud, name, kFill, kShade);
    engine::GameObject* object = shade->gameObject();
    termText(object->transform(), "Title", ui_build::centred({700, 80}, {0, 200}), 40, title);
    auto* close = object->addComponent<engine::Button>();
    close->setTargetGraphic(shade);
    const engine::ObjRef<engine::GameObject> self(object);
    // Closing only hides the popup, so the screen's field stays valid for the next opening.
    close->onClick().add([self] { ui_build::setShown(self, false); });
    return hidden(object);
}

// ----- top bar -------------------------------------------------------------------------------

void buildBackground(engine::Transform* hud, FightingUI& screen) {
    // Both layers stay clear until the map's sprite is set.
    for (auto* layer : {&screen.BGMap, &screen.BGMap2}) {
        engine::Image* image =
            ui_build::picture(hud, layer == &screen.BGMap ? "BGMap" : "BGMap2", kFill);
        // A full-size layer that took raycasts could catch touches meant for other widgets.
        image->setRaycastTarget(false);
        image->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        *layer = image;
    }
}

void buildTurnBar(engine::Transform* hud, FightingUI& screen) {
    screen.txtTurn = hudText(hud, "txtTurn", at(kTop, {0.0f, -30.0f}, {300, 44}), 30);
    // Called once txtTurn is set, so the turn text is there for the first value.
    screen.UpdateTurn(0);
    screen.txtTurnOwner = hudText(hud, "txtTurnOwner", at(kTop, {0.0f, -150.0f}, {400, 36}), 26);
    engine::Image* barBack =
        ui_build::panel(hud, "BoxTimer", at(kTop, {0.0f, -76.0f}, {420, 22}), kShade);
    screen.BoxTimer = barBack->gameObject();
    // A child of the box, so hiding BoxTimer hides the bar too; as a horizontally filled image it
    // can shorten without being resized.
    screen.TimerBar = ui_build::panel(barBack->transform(), "TimerBar", kFill, kBar);
    screen.TimerBar->setType(engine::Image::Type::Filled);
    screen.TimerBar->setFillMethod(engine::Image::FillMethod::Horizontal);
    screen.txtTimer = hudText(hud, "txtTimer", at(kTop, {0.0f, -112.0f}, {120, 40}), 28);
    screen.txtTimer->setText("45");
    // Own side first, at the top left with x = 220; the enemy's icon mirrors it from the top right
    // with x = -220.
    for (const bool own : {true, false}) {
        ItemIconTeamBonus* icon =
            ItemIconTeamBonus::create(hud, own ? "Icon_TeamBonus" : "Icon_EnemyBonus");
        auto* rect = static_cast<engine::RectTransform*>(icon->transform());
        rect->setAnchors(own ? kTopLeft : kTopRight, own ? kTopLeft : kTopRight);
        rect->setAnchoredPosition({own ? 220.0f : -220.0f, -60.0f});
        (own ? screen.Icon_TeamBonus : screen.Icon_EnemyBonus) = icon;
    }
}

// ----- buttons -------------------------------------------------------------------------------

void buildAutoAndFlee(engine::Transform* hud, FightingUI& screen) {
    screen.btnAuto = ui_build::imageButton(hud, "btnAuto", at(kBottomRight, {-90, 90}, {120, 120}),
                                           "GamePlay_Auto");
    // Play starts manual: the off look until a touch (or the saved setting) turns it on.
    screen.btnAuto->gameObject()->getComponent<engine::Image>()->setSprite(
        FightingUI::kAutoOffSprite);
    screen.fxAc = hidden(ui_build::panel(screen.btnAuto->transform(), "fxAc",
                                         at({0.5f, 0.0f}, {0.0f, -8.0f}, {120, 10}), kBar)
                             ->gameObject());
    onTap(*screen.btnAuto.get(), screen, [](FightingUI& me) { me.OnAuto(); });
    screen.btnBack = hudButton(hud, "btnBack", at(kTopLeft, {70, -60}, {100, 80}), "GamePlay_Flee");
    onTap(*screen.btnBack.get(), screen, [](FightingUI& me) { me.OnFlee(); });
}

// The button belongs to playback, not to the screen, so it makes its own reference instead of
// using onTap, which passes a FightingUI.
void buildSpeedButton(engine::Transform* hud, PlayGame& playback) {
    engine::Button* tap = ui_build::imageButton(
        hud, "btnTimeScale", at(kTopRight, {-70, -60}, {100, 80}), "GamePlay_Speed");
    auto* speed = tap->gameObject()->addComponent<C_BtnScaleTime>();
    speed->img = tap->gameObject()->getComponent<engine::Image>();
    speed->spEn = BattleHudTemplate::kSpeedFastSprite;
    speed->spDis = BattleHudTemplate::kSpeedNormalSprite;
    speed->fx = hidden(
        ui_build::panel(tap->transform(), "fx", at({0.5f, 0.0f}, {0.0f, -8.0f}, {100, 10}), kBar)
            ->gameObject());
    const engine::ObjRef<C_BtnScaleTime> self(speed);
    tap->onClick().add([self] {
        if (C_BtnScaleTime* button = self.get()) button->ScaleTime();
    });
    playback.btnTimeScale = speed;
}

// The icon and its description panel are separate children of the HUD: a tap goes to
// OnShowDescBonusMap on the screen, which holds the panel in Content_BonusMap, hidden at first.
void buildMapBonus(engine::Transform* hud, FightingUI& screen) {
    engine::Button* icon =
        hudButton(hud, "Icon_BonusMap", at(kTopLeft, {70, -160}, {80, 80}), "GamePlay_MapBonus");
    screen.Icon_BonusMap = icon->gameObject()->getComponent<engine::Image>();
    onTap(*icon, screen, [](FightingUI& me) { me.OnShowDescBonusMap(); });
    engine::Image* panel =
        ui_build::panel(hud, "Content_BonusMap", at(kTopLeft, {340, -190}, {420, 180}), kShade);
    termText(panel->transform(), "Title", at(kTop, {0, -24}, {400, 36}), 24, "GamePlay_MapBonus");
    screen.textBonusMap =
        hudText(panel->transform(), "textBonusMap", at({0.5f, 0.5f}, {0, -20}, {400, 120}), 20);
    screen.Content_BonusMap = hidden(panel->gameObject());
}

// ----- the combo report ------------------------------------------------------------------------

engine::GameObject* comboRow(const engine::Template&) {
    // Factory behind kComboRow: each call makes a fresh row. The template argument is not used,
    // since the whole row is made in code.
    engine::GameObject* root = ui_build::sizedRoot("NodeReport", {260.0f, 44.0f});
    auto* row = root->addComponent<NodeReportPrefab>();
    row->backgroundNode = root->addComponent<engine::Image>();
    row->imgNode =
        ui_build::picture(root->transform(), "imgNode", at({0.0f, 0.5f}, {30.0f, 0.0f}, {36, 36}));
    row->txtNumber =
        hudText(root->transform(), "txtNumber", at({1.0f, 0.5f}, {-60.0f, 0.0f}, {100, 40}), 26);
    row->txtNumber->setColor(kRowNumber);  // on the row's light frame
    // Runs after the three widgets are bound, so Reset can work on them.
    row->Reset();
    return root;
}

void buildComboReport(engine::Transform* hud, FightingUI& screen) {
    screen.btnView =
        hudButton(hud, "btnView", at(kTopRight, {-70, -160}, {100, 80}), "GamePlay_Combo");
    // The report starts hidden, so the button starts grey.
    screen.btnView->gameObject()->getComponent<engine::Image>()->setMaterialName(screen.gray);
    onTap(*screen.btnView.get(), screen, [](FightingUI& me) { me.OnShowBoxViewCombo(); });

    engine::GameObject* root = ui_build::child(hud, "ReportComboUI", kFill);
    auto* report = root->addComponent<ReportComboUI>();
    report->Counter_Object = BattleHudTemplate::kComboRow;
    engine::Image* body = ui_build::panel(root->transform(), "MainContent",
                                          at(kTopRight, {-200, -420}, {300, 330}), kShade);
    // Just the body is hidden. The root with ReportComboUI stays active, so the panel's own
    // component is not switched off with it.
    report->MainContent = hidden(body->gameObject());
    termText(body->transform(), "Title", at(kTop, {0, -22}, {280, 36}), 24, "GamePlay_ComboReport");
    engine::GameObject* rows =
        ui_build::child(body->transform(), "ContainerCounter", at(kTop, {0, -185}, {260, 250}));
    // Five rows of 44 with gaps of 4 take 5 * 44 + 4 * 4 = 236, which fits the height of 250; a
    // sixth would need 284.
    rows->addComponent<engine::VerticalLayoutGroup>()->setSpacing(4.0f);
    report->ContainerCounter = rows;
    // Lies over the same area as the rows, and so starts hidden; the help button calls
    // OnShowNoteText for it.
    engine::Text* note = termText(body->transform(), "noteBox", at(kTop, {0, -185}, {270, 250}), 22,
                                  "GamePlay_ComboNote");
    note->gameObject()->setActive(false);
    report->noteBox = note;

    const engine::ObjRef<ReportComboUI> self(report);
    engine::Button* help = hudButton(body->transform(), "btnNote",
                                     at(kTopLeft, {24, -22}, {36, 36}), "GamePlay_ComboHelp");
    help->onClick().add([self] {
        if (ReportComboUI* panel = self.get()) panel->OnShowNoteText();
    });
    engine::Button* close = hudButton(body->transform(), "btnClose",
                                      at(kTopRight, {-24, -22}, {36, 36}), "LB_CloseMark");
    close->onClick().add([self] {
        if (ReportComboUI* panel = self.get()) panel->HideCounter();
    });
}

// ----- popups and tuning -----------------------------------------------------------------------

void buildPopups(engine::Transform* hud, FightingUI& screen) {
    screen.puTeamBonus = popup(hud, "puTeamBonus", "GamePlay_TeamBonus");
    screen.puStatusEffect = popup(hud, "puStatusEffect", "GamePlay_StatusEffect");
    engine::Image* pause = ui_build::panel(hud, "BoxPause", kFill, kShade);
    // Unlike the popups, the pause shade has no button and lets raycasts through, so a tap does
    // not close it; it has to be hidden through BoxPause.
    pause->setRaycastTarget(false);
    termText(pause->transform(), "Text", ui_build::centred({600, 100}), 56, "GamePlay_Pause");
    screen.BoxPause = hidden(pause->gameObject());
}

engine::InputField* tuningField(engine::Transform* panel, const char* name, float y) {
    engine::Image* face = ui_build::panel(panel, name, at(kTop, {60, y}, {160, 40}), kField);
    hudText(panel, "Label", at(kTop, {-90, y}, {130, 40}), 18)->setText(name);
    auto* field = face->gameObject()->addComponent<engine::InputField>();
    field->setTargetGraphic(face);
    field->setTextComponent(hudText(face->transform(), "Text", kFill, 20));
    return field;
}

/// Board tuning, shown in test builds only.
void buildTuning(engine::Transform* hud, FightingUI& screen) {
    engine::Image* panel =
        ui_build::panel(hud, "Tuning", at({0.0f, 0.5f}, {170, 0}, {320, 300}), kShade);
    engine::Transform* within = panel->transform();
    // Rows are 50 apart, from -30 down to -180, with the toggle below at -240.
    screen.IFDeltaTime = tuningField(within, "IFDeltaTime", -30);
    screen.IFMaxBar = tuningField(within, "IFMaxBar", -80);
    screen.IFBomb = tuningField(within, "IFBomb", -130);
    screen.IFSet = tuningField(within, "IFSet", -180);
    const engine::ObjRef<FightingUI> self(&screen);
    // Takes the setter as a member pointer, so one helper serves four fields. The typed string is
    // ignored here, as the setters have no parameter. The inner lambda copies self and apply, so
    // it may run long after bind is gone.
    const auto bind = [self](engine::InputField& field, void (FightingUI::*apply)()) {
        field.onEndEdit().add([self, apply](const std::string&) {
            if (FightingUI* me = self.get()) (me->*apply)();
        });
    };
    bind(*screen.IFDeltaTime.get(), &FightingUI::SetIFDeltaTime);
    bind(*screen.IFMaxBar.get(), &FightingUI::SetIFMaxBar);
    bind(*screen.IFBomb.get(), &FightingUI::SetIFBomb);
    bind(*screen.IFSet.get(), &FightingUI::SetIFSet);
    engine::Image* box =
        ui_build::panel(within, "toggleDemo", at(kTop, {0, -240}, {40, 40}), kField);
    auto* toggle = box->gameObject()->addComponent<engine::Toggle>();
    toggle->setTargetGraphic(box);
    toggle->setGraphic(ui_build::panel(box->transform(), "Checkmark", kFill, kBar));
    toggle->onValueChanged().add([self](bool on) {
        if (FightingUI* me = self.get()) me->setRollBackPuzzle(on);
    });
    screen.toggleDemo = toggle;
    // The panel is built and bound in every case and only its visibility depends on isTest, read
    // once here; a later change of the flag does not show or hide it.
    panel->gameObject()->setActive(ServersManager::isTest);
}

// ----- the combo text ------------------------------------------------------------------------

engine::AnimatorStateDef comboState(const char* name, engine::AnimTicks length) {
    // State and clip share one name; the clip has no events and does not loop, so a state that is
    // entered plays once.
    return {.name = name, .clip = {.name = name, .length = length, .loop = false, .events = {}}};
}

/// Appear, grow at each further combo (at the "SpeedIncrease" rate), leave, then hidden.
std::shared_ptr<engine::AnimatorControllerDef> comboController() {
    auto def = std::make_shared<engine::AnimatorControllerDef>();
    def->name = "TextCombo";
    def->parameters.push_back(
        {.name = "SpeedIncrease", .type = engine::AnimatorParameterType::Float, .defaultValue = 1});
    def->states = {comboState(kComboHidden, engine::kAnimTicksPerSecond),
                   comboState("TextCombo_XuatHien", kComboAppear),
                   comboState("TextCombo_Increase", kComboGrow),
                   comboState("TextCombo_AnDi", kComboLeave)};
    def->defaultState = kComboHidden;
    // The single automatic transition: with no condition and an exit time of 1.0, the leaving
    // state moves to hidden when its half-second clip has ended. The other states are left just
    // when something plays another state.
    def->transitions.push_back(
        {.from = "TextCombo_AnDi", .to = kComboHidden, .conditions = {}, .exitTime = 1.0});
    return def;
}

}  // namespace

void BattleHudTemplate::registerAll() {
    engine::Templates::add(kComboRow, &comboRow);
}

void BattleHudTemplate::build(FightingUI& screen, PlayGame& playback) {
    engine::Transform* hud = screen.transform();
    // Created first, and the popups last, so that the children run from back to front.
    buildBackground(hud, screen);
    buildTurnBar(hud, screen);
    buildAutoAndFlee(hud, screen);
    buildSpeedButton(hud, playback);
    buildMapBonus(hud, screen);
    buildComboReport(hud, screen);
    buildTuning(hud, screen);
    buildPopups(hud, screen);
}

void BattleHudTemplate::buildComboText(FightingUI& screen, BoardPuzzleController& board) {
    engine::GameObject* root =
        ui_build::child(screen.transform(), "textCombo", at({0.5f, 0.5f}, {0, 60}, {360, 120}));
    termText(root->transform(), "Label", at(kTop, {0, -20}, {360, 40}), 30, "GamePlay_ComboText");
    // Tall enough for a whole line of the count's size: a shorter box drops the line.
    engine::Text* count = hudText(root->transform(), "Count", at(kTop, {-50, -80}, {160, 80}), 60);
    engine::Text* multiplier =
        hudText(root->transform(), "Multiplier", at(kTop, {90, -75}, {140, 50}), 34);
    for (engine::Text* text : {count, multiplier}) text->setColor(kComboColour);
    auto* animator = root->addComponent<engine::Animator>();
    animator->setController(comboController());
    // Hidden once the leaving clip has played out; a new combo during it shows the text again.
    const engine::ObjRef<engine::GameObject> self(root);
    // Shared, because the handler is stored in the animator and outlives this function. It
    // remembers whether the state before was the leaving one, so entering the default hidden state
    // at the start does not switch the object off.
    auto leaving = std::make_shared<bool>(false);
    animator->onStateEnter.add([self, leaving](std::string_view state) {
        // Read before it is updated in the next line. Entering TextCombo_AnDi sets the flag, then
        // Hidden finds it set and hides the object; if TextCombo_XuatHien comes in between, the
        // flag is false again and the text stays.
        if (state == kComboHidden && *leaving) ui_build::setShown(self, false);
        *leaving = state == "TextCombo_AnDi";
    });
    board.textCombo = animator;
    board.textComboCount = count;
    board.textComboMultiplier = multiplier;
    // Switched off last, when the animator and the board's fields are in place; the object has to
    // be activated before the text can show.
    root->setActive(false);
}
