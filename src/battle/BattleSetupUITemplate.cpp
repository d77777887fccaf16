// The battle setup view, built in code under the battle object: background, stage label,
// power texts and bonus icons, the formation area, the tabs and filter rows over the hero
// lists, the buttons and the panels (team bonus, element chart, full team, sage skills).

#include "battle/BattleSetupUI.h"
#include "battle/ItemFilterBattle.h"
#include "battle/ItemIconTeamBonus.h"
#include "battle/PositionSetupHero.h"
#include "battle/SetupTemplateParts.h"
#include "battle/TeamBonusUI.h"
#include "data/QuickFunction.h"
#include "heroes/DialogActiveSageSkills.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;
using ui_build::centred;
using Vec2 = engine::Vec2;

constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kBottomLeft{0.0f, 0.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr engine::Color kBackdrop{0.12f, 0.16f, 0.24f, 1.0f};
constexpr engine::Color kShade{0.05f, 0.05f, 0.1f, 0.85f};
constexpr engine::Color kMark{0.95f, 0.8f, 0.3f, 1.0f};

using Handler = void (BattleSetupUI::*)();

engine::Button* screenButton(engine::Transform* parent, const char* name,
                             const ui_build::Placement& where, const char* caption,
                             BattleSetupUI& screen, Handler handler) {
    const ui_build::LabelledButton made = ui_build::button(parent, name, where);
    made.text->setText(caption);
    const engine::ObjRef<BattleSetupUI> self(&screen);
    made.button->onClick().add([self, handler] {
        if (BattleSetupUI* setup = self.get()) (setup->*handler)();
    });
    return made.button;
}

engine::Text* text(engine::Transform* parent, const char* name, const ui_build::Placement& where,
                   int size, const std::string& shown = {}) {
    engine::Text* label = ui_build::label(parent, name, where, size);
    label->setText(shown);
    label->setRaycastTarget(false);
    return label;
}

engine::GameObject* mark(engine::Transform* parent, const char* name) {
    engine::Image* line = ui_build::panel(parent, name, at({0.5f, 0.0f}, {0, 3}, {150, 6}), kMark);
    line->setRaycastTarget(false);
    return line->gameObject();
}

void buildLists(engine::Transform* view, BattleSetupUI& screen) {
    screen.btnAllies = screenButton(view, "btnAllies", at(kBottomLeft, {90, 200}, {160, 50}),
                                    "ALLIES", screen, &BattleSetupUI::OnTouchAllies);
    screen.imgChooseAllies = mark(screen.btnAllies->transform(), "imgChooseAllies");
    screen.btnMercenaries =
        screenButton(view, "btnMercenaries", at(kBottomLeft, {260, 200}, {160, 50}), "MERCENARIES",
                     screen, &BattleSetupUI::OnTouchMercenaries);
    screen.imgChooseMerc = mark(screen.btnMercenaries->transform(), "imgChooseMerc");

    engine::GameObject* own = ui_build::child(view, "NodeListHero");
    engine::ScrollRect* scroll = nullptr;
    screen.boxContentHero = setup_ui::cellStrip(own->transform(), "scrollHeroLH",
                                                at(kBottomLeft, {520, 80}, {960, 116}), &scroll);
    screen.scrollHeroLH = scroll;
    screenButton(own->transform(), "PreScroll", at(kBottomLeft, {20, 80}, {36, 116}), "<", screen,
                 &BattleSetupUI::PreScroll);
    screenButton(own->transform(), "NextScroll", at(kBottomLeft, {1020, 80}, {36, 116}), ">",
                 screen, &BattleSetupUI::NextScroll);
    screen.boxFilterKingdom = setup_ui::filterRow(own->transform(), "boxFilterKingdom",
                                                  at(kBottomLeft, {500, 200}, {270, 52}));
    screen.boxFilterElement = setup_ui::filterRow(own->transform(), "boxFilterElement",
                                                  at(kBottomLeft, {810, 200}, {320, 52}));

    engine::GameObject* friends = ui_build::child(view, "NodeHeroFriend");
    screen.boxFriendHero = setup_ui::cellStrip(friends->transform(), "boxFriendHero",
                                               at(kBottomLeft, {520, 80}, {960, 116}), nullptr);
    screen.NodeListHero = own;
    screen.NodeHeroFriend = friends;
    friends->setActive(false);
}

void buildHeader(engine::Transform* view, BattleSetupUI& screen) {
    screenButton(view, "btnBack", at(kTopLeft, {70, -45}, {110, 60}), "BACK", screen,
                 &BattleSetupUI::OnBack);
    screen.txtStage = text(view, "txtStage", at(kTop, {0, -40}, {400, 50}), 32);
    screen.txtPowerTeam = text(view, "txtPowerTeam", at(kTopLeft, {420, -110}, {200, 40}), 28, "0");
    screen.txtPowerEnemy =
        text(view, "txtPowerEnemy", at(kTopRight, {-420, -110}, {200, 40}), 28, "0");
    screen.txtPwHide = text(view, "txtPwHide", at(kTopRight, {-420, -110}, {200, 40}), 28, "???");
    screen.txtPwHide->gameObject()->setActive(false);

    ItemIconTeamBonus* own = ItemIconTeamBonus::create(view, "itemIconTeamBonus");
    static_cast<engine::RectTransform*>(own->transform())->setAnchors(kTopLeft, kTopLeft);
    static_cast<engine::RectTransform*>(own->transform())->setAnchoredPosition({200, -125});
    auto* open = own->gameObject()->addComponent<engine::Image>();
    open->setColor(kShade);
    auto* tap = own->gameObject()->addComponent<engine::Button>();
    const engine::ObjRef<BattleSetupUI> self(&screen);
    tap->onClick().add([self] {
        if (BattleSetupUI* setup = self.get()) setup->ShowBoxTeamBonus();
    });
    screen.itemIconTeamBonus = own;
    ItemIconTeamBonus* enemy = ItemIconTeamBonus::create(view, "itemIconEnemyBonus");
    static_cast<engine::RectTransform*>(enemy->transform())->setAnchors(kTopRight, kTopRight);
    static_cast<engine::RectTransform*>(enemy->transform())->setAnchoredPosition({-200, -125});
    screen.itemIconEnemyBonus = enemy;

    screen.ImgMapBonus = ui_build::picture(view, "ImgMapBonus", at(kTop, {0, -110}, {64, 64}));
    auto* mapTap = screen.ImgMapBonus->gameObject()->addComponent<engine::Button>();
    mapTap->onClick().add([self] {
        if (BattleSetupUI* setup = self.get()) setup->toggleBoxMapBonus();
    });
    engine::Image* mapBox =
        ui_build::panel(view, "boxMapbonus", at(kTop, {0, -200}, {480, 110}), kShade);
    screen.textMapBonus = text(mapBox->transform(), "textMapBonus", {}, 20);
    screen.boxMapbonus = mapBox->gameObject();
    screen.boxMapbonus->setActive(false);
}

void buildButtons(engine::Transform* view, BattleSetupUI& screen) {
    screen.btnStartBattle =
        screenButton(view, "btnStartBattle", at(kBottomRight, {-110, 80}, {190, 110}), "FIGHT",
                     screen, &BattleSetupUI::RequestUpdateTeam);
    screen.btnSageSkill =
        screenButton(view, "btnSageSkill", at(kBottomRight, {-110, 200}, {190, 50}), "SAGE SKILLS",
                     screen, &BattleSetupUI::ShowDialogActiveSageSkills);
    screen.btnChestReward =
        screenButton(view, "btnChestReward", at(kTopRight, {-80, -45}, {130, 60}), "REWARDS",
                     screen, &BattleSetupUI::ShowRewardWhenVitory);
    screen.btnElementChart =
        screenButton(view, "btnElementChart", at(kTopRight, {-230, -45}, {130, 60}), "ELEMENTS",
                     screen, &BattleSetupUI::ShowBoxEA);
    screenButton(view, "RefreshHero", at(kTopLeft, {200, -45}, {130, 60}), "CLEAR", screen,
                 &BattleSetupUI::RefreshHero);
}

void buildPanels(engine::Transform* view, BattleSetupUI& screen) {
    engine::Image* full = ui_build::panel(view, "boxNoti", centred({360, 80}, {0, 40}), kShade);
    text(full->transform(), "Text", {}, 28, "5 / 5");
    screen.boxNoti = full->gameObject();
    screen.boxNoti->setActive(false);

    screen.CanvasEffectBonus = TeamBonusUI::create(view)->gameObject();

    engine::Image* chart = ui_build::panel(view, "CanvasEA", {}, kShade);
    ui_build::picture(chart->transform(), "chart", centred({600, 400}),
                      "Sprites/BattleSetup/element_chart");
    screenButton(chart->transform(), "closeBoxEA", at(kTopRight, {-80, -45}, {110, 60}), "CLOSE",
                 screen, &BattleSetupUI::closeBoxEA);
    screen.CanvasEA = chart->gameObject();
    screen.CanvasEA->setActive(false);

    // The sage skill dialog comes from the heroes screens' template (an empty place where that
    // template is not registered); its tutorial confirm points the hand at the start button.
    engine::GameObject* dialog = engine::Templates::has(DialogActiveSageSkills::kTemplate)
                                     ? engine::Instantiate(DialogActiveSageSkills::kTemplate, view)
                                     : nullptr;
    if (!dialog) dialog = ui_build::child(view, "DialogActiveSageSkill");
    dialog->setActive(false);
    screen.DialogActiveSageSkill = dialog;
    if (auto* skills = dialog->getComponent<DialogActiveSageSkills>()) {
        const engine::ObjRef<BattleSetupUI> self = &screen;
        skills->onTutorialConfirm = [self] {
            if (BattleSetupUI* shown = self.get()) shown->TutClickBattle();
        };
    }
}

}  // namespace

BattleSetupUI* BattleSetupUI::build(engine::Transform* battle) {
    engine::GameObject* root = ui_build::child(battle, "SceneBattleSetup");
    root->setActive(false);
    auto* screen = root->addComponent<BattleSetupUI>();
    // The screen exists from now on: an answer that comes before it is first shown fills it.
    screen->claimInstance();
    screen->imgBackgroup = ui_build::panel(root->transform(), "imgBackgroup", {}, kBackdrop);
    screen->PositionContent =
        ui_build::child(root->transform(), "PositionContent", centred({1280, 340}, {0, 75}))
            ->transform();
    screen->PosPrefab = [](engine::Transform* parent) { return PositionSetupHero::create(parent); };
    screen->heroLHPrefab = QuickFunction::getAssetPref("Prefabs/C_HeroLH");
    screen->itemFilterPrefab = [](engine::Transform* parent) {
        return ItemFilterBattle::create(parent);
    };
    buildHeader(root->transform(), *screen);
    buildLists(root->transform(), *screen);
    buildButtons(root->transform(), *screen);
    buildPanels(root->transform(), *screen);
    return screen;
}
