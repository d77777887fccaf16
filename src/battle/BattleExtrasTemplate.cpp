/*
 * Builds extra battle widgets in code and registers the templates for flying candies and the
 * versus portrait cell. registerAll puts the factories under their template keys; build adds the
 * score counters to the screen and the video surface with its skip layer to the battle root, then
 * hands the components to PlayGame, FightingUI and PlayVideo through their public fields. The
 * screen's turn, timer and bonus icon fields have to be filled before build, because the list of
 * objects a video covers is taken from them at that moment.
 */
#include "battle/BattleExtrasTemplate.h"

#include <vector>

#include "battle/C_Avatar.h"
#include "battle/C_CandyEF.h"
#include "battle/C_IconCandy.h"
#include "battle/FightingUI.h"
#include "battle/ItemIconTeamBonus.h"
#include "battle/PlayGame.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/C_TextLerp.h"
#include "shell/PlayVideo.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;
using Vec2 = engine::Vec2;

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr engine::Color kVideoBack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kCandyColour{1.0f, 0.45f, 0.6f, 1.0f};
constexpr engine::Color kCandyRealmColour{0.55f, 0.85f, 1.0f, 1.0f};
constexpr float kCandySize = 0.5f;
constexpr int kCandySortingOrder = 60;
constexpr int kVideoSortingOrder = 500;
constexpr float kIncreaseSeconds = 0.3f;

// Ignores raycasts so that the number does not take touches meant for what lies under it, and
// starts inactive.
engine::Text* counterText(engine::Transform* hud, const char* name, float y) {
    engine::Text* text = ui_build::label(hud, name, at(kTop, {0.0f, y}, {320, 44}), 30);
    text->setText("0");
    text->setRaycastTarget(false);
    text->gameObject()->setActive(false);
    return text;
}

/// A counting score text, hidden until the screen shows the one of the fight's event.
C_TextLerp* countingText(engine::Transform* hud, const char* name, float y) {
    engine::Text* text = counterText(hud, name, y);
    auto* counter = text->gameObject()->addComponent<C_TextLerp>();
    counter->txt = text;
    return counter;
}

/// The candy counter's icon left of its total; it bumps for every candy that arrives.
C_IconCandy* candyIcon(engine::Text& total) {
    // A child of the total's text, so it appears and disappears together with it.
    engine::Image* picture = ui_build::picture(total.transform(), "IconCandy",
                                               at({0.0f, 0.5f}, {10.0f, 0.0f}, {44, 44}));
    picture->setSprite(BattleExtrasTemplate::kCandySprite);
    picture->setColor(kCandyColour);
    picture->setRaycastTarget(false);
    auto* clips = picture->gameObject()->addComponent<engine::ClipPlayer>();
    // A single clip of 0.3 seconds that plays once and raises no events; it is registered under
    // C_IconCandy::kIncrease, the name that class provides.
    clips->setClips({{.name = C_IconCandy::kIncrease,
                      .length = engine::secondsToTicks(kIncreaseSeconds),
                      .loop = false,
                      .events = {}}});
    return picture->gameObject()->addComponent<C_IconCandy>();
}

/// A flying candy: a small picture on the fighting field.
engine::GameObject* candy(engine::Color colour) {
    engine::GameObject* root = engine::GameObject::create("Candy");
    auto* flight = root->addComponent<C_CandyEF>();
    engine::GameObject* picture = engine::GameObject::create("img");
    // The picture is a child scaled to half size, so the scale of the root that carries C_CandyEF
    // is left untouched.
    picture->transform()->setParent(root->transform(), false);
    picture->transform()->setLocalScale({kCandySize, kCandySize, 1.0f});
    auto* sprite = picture->addComponent<engine::SpriteRenderer>();
    sprite->setSprite(BattleExtrasTemplate::kCandySprite);
    sprite->setColor(colour);
    sprite->setSortingOrder(kCandySortingOrder);
    flight->img = picture;
    return root;
}

void buildScoreCounters(FightingUI& screen, PlayGame& playback) {
    engine::Transform* hud = screen.transform();
    // Damage and death share the same place, so only one of them may be active at a time.
    playback.txtTotalDamage = countingText(hud, "totalDamage", -160.0f);
    playback.txtTotalDeath = countingText(hud, "totalDeath", -160.0f);
    engine::Text* candies = counterText(hud, "totalCandy", -204.0f);
    playback.txtTotalCandy = candies;
    playback.IconCandy = candyIcon(*candies);
    // Only the template keys are stored; registerAll must have run before candies are created from
    // them.
    playback.CandyPrb = BattleExtrasTemplate::kCandy;
    playback.CandyPrb2 = BattleExtrasTemplate::kCandyRealm;
    // The screen gets the game objects of the same texts whose components playback holds, so both
    // refer to one set of widgets.
    screen.totalDamage = playback.txtTotalDamage->gameObject();
    screen.totalDeath = playback.txtTotalDeath->gameObject();
    screen.totalCandy = candies->gameObject();
}

/// What a skill video covers: the turn, the timer and the bonus icons.
std::vector<engine::ObjRef<engine::GameObject>> coveredByVideo(const FightingUI& screen) {
    // Fields that are still empty are skipped, so the list may be shorter than five.
    std::vector<engine::ObjRef<engine::GameObject>> covered;
    if (engine::Text* turn = screen.txtTurn.get()) covered.emplace_back(turn->gameObject());
    if (engine::Text* timer = screen.txtTimer.get()) covered.emplace_back(timer->gameObject());
    if (screen.BoxTimer.get()) covered.push_back(screen.BoxTimer);
    for (const auto* icon : {&screen.Icon_TeamBonus, &screen.Icon_EnemyBonus})
        if (const auto* found = icon->get()) covered.emplace_back(found->gameObject());
    return covered;
}

/// The skill video's surface over the whole battle, its skip button and the HUD's toggle.
void buildSkillVideo(engine::GameObject& battle, FightingUI& screen) {
    engine::GameObject* root =
        ui_build::canvasRoot(battle.transform(), "PlayVideo", kVideoSortingOrder, true);
    root->getComponent<engine::Canvas>()->setOverrideSorting(true);
    root->addComponent<engine::VideoPlayer>();
    auto* video = root->addComponent<PlayVideo>();
    // Only the plane is switched off; the root with the player component on it stays active.
    video->plane = ui_build::panel(root->transform(), "plane", {}, kVideoBack)->gameObject();
    video->plane->setActive(false);
    // The skip button stands outside the surface, which is mirrored for right-side casters.
    engine::GameObject* skipLayer =
        ui_build::canvasRoot(battle.transform(), "SkipVideo", kVideoSortingOrder + 1, true);
    // One above the video's order, 501 against 500, so the button stays on top of the picture.
    skipLayer->getComponent<engine::Canvas>()->setOverrideSorting(true);
    engine::Button* skip = ui_build::termButton(skipLayer->transform(), "btnClick",
                                                at({1.0f, 0.0f}, {-110, 70}, {180, 70}), "LB_Skip");
    skip->gameObject()->setActive(false);
    video->btnClick = skip;
    // Under the map bonus: the top right corner holds the speed button.
    engine::Button* toggle = ui_build::imageButton(screen.transform(), "btnVideo",
                                                   at(kTopLeft, {70.0f, -260.0f}, {110, 80}));
    // The caption keeps to the bottom edge, clear of the icon.
    engine::Text* caption = ui_build::label(toggle->transform(), "Text",
                                            at({0.5f, 0.0f}, {0.0f, 12.0f}, {110, 24}), 16);
    caption->setRaycastTarget(false);
    TermText::show(caption, "LB_SkillVideo");
    video->iconPlayVideo = toggle->gameObject()->getComponent<engine::Image>();
    video->iconEnVideo = BattleExtrasTemplate::kVideoOnSprite;
    video->iconDisVideo = BattleExtrasTemplate::kVideoOffSprite;
    // A snapshot: widgets put into the screen's fields later are not in it.
    video->dfObjs = coveredByVideo(screen);
    // The handlers keep a reference that turns null with the player, so a click after its
    // destruction does nothing.
    const engine::ObjRef<PlayVideo> self(video);
    skip->onClick().add([self] {
        if (PlayVideo* player = self.get()) player->OnCLick();
    });
    toggle->onClick().add([self] {
        if (PlayVideo* player = self.get()) player->OnOffVideo();
    });
}

}  // namespace

void BattleExtrasTemplate::registerAll() {
    // The two candies differ only in their tint; both use the same sprite and build path.
    engine::Templates::add(kCandy, [](const engine::Template&) { return candy(kCandyColour); });
    engine::Templates::add(kCandyRealm,
                           [](const engine::Template&) { return candy(kCandyRealmColour); });
    engine::Templates::add(C_Avatar::kTemplate, &C_Avatar::build);
}

void BattleExtrasTemplate::build(engine::GameObject& battle, FightingUI& screen,
                                 PlayGame& playback) {
    buildScoreCounters(screen, playback);
    buildSkillVideo(battle, screen);
}
