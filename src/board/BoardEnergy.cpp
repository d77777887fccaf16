// Energy orbs and mana: eaten gems send pooled orbs to the fighters of their element (or, past
// the turn's bound, to the sage side) and pay energy and skill charge to the same fighters.
// Orbs are pictures only; the mana routines change the bars. Fighters are looked up in the
// battle scene after every wait, so a battle that ended meanwhile ends the routine quietly.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/FightingUI.h"
#include "battle/I_HeroControl.h"
#include "battle/I_SageControl.h"
#include "battle/PlayGame.h"
#include "board/BoardPuzzleController.h"
#include "data/M_Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "shell/GameManager.h"
#include "shell/TextImage.h"
#include "shell/UiManager.h"

namespace PuzzleGamePlay {

namespace {

constexpr std::string_view kMagicGroup = "0Magic";
constexpr std::string_view kActiveSkillGroup = "0ActiveSkill";
constexpr int kMissionBattle = 3;  // the battle type of the timed mission puzzle

// The returned pointer aims into the running battle's map, so it holds only while that battle and
// its entry exist. The routines here fetch it after their last wait and do not carry it across a
// co_await. Null covers three cases alike: no battle, an empty key (what groupKey gives outside
// its five elements) and a key the map lacks. A group that exists but has no members gives a
// non-null pointer to an empty list.
const std::vector<M_ElmHero>* groupOf(std::string_view key) {
    const PlayGame* battle = PlayGame::instance;
    if (!battle || key.empty()) return nullptr;
    const auto found = battle->dicElmHero.find(key);
    return found == battle->dicElmHero.end() ? nullptr : &found->second;
}

// A member stores the key of its fighter, not the fighter, so the view is looked up in Objs on
// each call. Null means no battle or no entry; a non-null reference can still resolve to no view,
// which heroElements tests for separately.
const PlayGame::ViewRef* fighterOf(const M_ElmHero& member) {
    const PlayGame* battle = PlayGame::instance;
    if (!battle) return nullptr;
    const auto found = battle->Objs.find(member.hero);
    return found == battle->Objs.end() ? nullptr : &found->second;
}

I_HeroControl* heroOf(const M_ElmHero& member) {
    const PlayGame::ViewRef* fighter = fighterOf(member);
    return fighter ? PlayGame::hero(*fighter) : nullptr;
}

}  // namespace

// Returns the address of the counter so that orbToHero can raise it in place. Null marks an
// element outside the five and makes orbToHero stop before any orb is sent.
std::uint8_t* BoardPuzzleController::orbCounter(PuzzleType element) {
    switch (element) {
        case PuzzleType::FIRE:
            return &SkillHeroFire;
        case PuzzleType::FOREST:
            return &SkillHeroForest;
        case PuzzleType::ICE:
            return &SkillHeroIce;
        case PuzzleType::LIGHTING:
            return &SkillHeroLighting;
        case PuzzleType::GROUND:
            return &SkillHeroGround;
        default:
            return nullptr;
    }
}

// The five cases have to match those of orbCounter and groupKey. An element with a counter but no
// pool would be counted by orbToHero while InitFx_Bui drew nothing for it.
Pooling<C_EFE>* BoardPuzzleController::orbPool(PuzzleType element) {
    switch (element) {
        case PuzzleType::FIRE:
            return &POFires;
        case PuzzleType::FOREST:
            return &POForest;
        case PuzzleType::ICE:
            return &POIce;
        case PuzzleType::LIGHTING:
            return &POLight;
        case PuzzleType::GROUND:
            return &POGround;
        default:
            return nullptr;
    }
}

// The keys do not follow the order of the cases: ice is 0E402 and forest 0E403, ground is 0E404
// and lighting 0E405. The views point at string literals, so they outlive the call. The empty view
// of the default case is turned into a null group by groupOf.
std::string_view BoardPuzzleController::groupKey(PuzzleType element) {
    switch (element) {
        case PuzzleType::FIRE:
            return "0E401";
        case PuzzleType::FOREST:
            return "0E403";
        case PuzzleType::ICE:
            return "0E402";
        case PuzzleType::LIGHTING:
            return "0E405";
        case PuzzleType::GROUND:
            return "0E404";
        default:
            return {};
    }
}

// Lists an element once however many of its fighters are on the field, in the fixed order of the
// braces below rather than in the battle's own order.
std::vector<PuzzleType> BoardPuzzleController::heroElements() const {
    std::vector<PuzzleType> elements;
    for (const PuzzleType element : {PuzzleType::FIRE, PuzzleType::ICE, PuzzleType::FOREST,
                                     PuzzleType::GROUND, PuzzleType::LIGHTING}) {
        const std::vector<M_ElmHero>* group = groupOf(groupKey(element));
        if (!group) continue;
        const bool onField = std::any_of(group->begin(), group->end(), [](const M_ElmHero& m) {
            const PlayGame::ViewRef* fighter = fighterOf(m);
            const engine::Behaviour* view = fighter ? fighter->get() : nullptr;
            // Being on the field is judged by the active flag of the view's object alone. A hero
            // with isDie set still counts here as long as that object is active.
            return view && view->gameObject()->activeSelf();
        });
        if (onField) elements.push_back(element);
    }
    return elements;
}

// Routes the three energy hooks to this controller's own routines. The lambdas capture an ObjRef
// instead of a raw pointer, so a hook called after the controller is gone resolves to null and
// does nothing.
void BoardPuzzleController::useOwnEnergy() {
    engine::ObjRef<BoardPuzzleController> self = this;
    hooks.MEC_MoveBuiToHero = [self](PuzzleType element, Puzzle_Prefab& from, int column) {
        if (BoardPuzzleController* me = self.get())
            engine::scheduler().start(me->MEC_MoveBuiToHero(element, 1, from.gameObject(), column));
    };
    hooks.ChangeManaToHero = [self](PuzzleType element, int number, float delay, int column) {
        if (BoardPuzzleController* me = self.get())
            engine::scheduler().start(me->ChangeManaToHero(element, number, delay, column));
    };
    hooks.playAnimationBar = [self](PuzzleType element, engine::Vec3 world) {
        if (BoardPuzzleController* me = self.get())
            engine::scheduler().start(me->playAnimationBar(element, world));
    };
}

// Rolled anew for each routine, which spreads the orbs of one match over time. The result is used
// as plain seconds and, unlike the mana delays, is not divided by sb().
float BoardPuzzleController::orbDelay() {
    return fxRandom_.range(MinMaxTimeMoveBui.x, MinMaxTimeMoveBui.y);
}

// ----- orbs ----------------------------------------------------------------------------

engine::Routine BoardPuzzleController::MEC_MoveBuiToHero(PuzzleType item, int /*count*/,
                                                         engine::GameObject* pos, int /*column*/) {
    // The position is copied before the routine's wait because the eaten gem may be gone by the
    // time the orb starts. A null object falls back to a default Vec3.
    const engine::Vec3 position = pos ? pos->transform()->position() : engine::Vec3{};
    return orbToHero(this, item, position);
}

// Counts one orb for its element, then picks the fighters or the sage side as its goal. It takes
// an ObjRef and resolves it again after the waits, since the controller can be destroyed while the
// routine sleeps.
engine::Routine BoardPuzzleController::orbToHero(engine::ObjRef<BoardPuzzleController> self,
                                                 PuzzleType item, engine::Vec3 position) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    co_await engine::WaitForSeconds(me->orbDelay());
    if (!PlayGame::instance) co_return;
    co_await engine::NextFrame();
    me = self.get();
    if (!me) co_return;
    std::uint8_t* counter = me->orbCounter(item);
    if (!counter) co_return;
    // The counter stops at 255. If it wrapped round to 0 it would drop below the bound again and
    // later orbs would go back to the heroes.
    if (*counter < UINT8_MAX) ++*counter;
    const std::string_view key = groupKey(item);
    // The counter already includes this orb, so the bound itself belongs to the sage side: with a
    // MAX_BAR of 10, the ninth orb still flies to the heroes and the tenth does not. An element
    // without a group takes the same detour from its first orb. That detour waits a second
    // orbDelay inside orbToSage.
    if (groupOf(key) && *counter < me->board().MAX_BAR)
        me->iBuiToHero(key, item, position);
    else
        engine::scheduler().start(me->MoveBuiToPSLT(item, position, 0));
}

// Sends one orb to every living member of the group, so one eaten gem can show several orbs.
// Members whose hero cannot be found are skipped like dead ones.
void BoardPuzzleController::iBuiToHero(std::string_view key, PuzzleType item, engine::Vec3 pos) {
    const std::vector<M_ElmHero>* members = groupOf(key);
    if (!members) return;
    for (const M_ElmHero& member : *members) {
        const I_HeroControl* hero = heroOf(member);
        if (hero && !hero->isDie) InitFx_Bui(item, pos, member.pos, -1.0f);
    }
}

engine::Routine BoardPuzzleController::MoveBuiToPSLT(PuzzleType item, engine::Vec3 position,
                                                     int /*column*/) {
    return orbToSage(this, item, position);
}

engine::Routine BoardPuzzleController::orbToSage(engine::ObjRef<BoardPuzzleController> self,
                                                 PuzzleType item, engine::Vec3 position) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    co_await engine::WaitForSeconds(me->orbDelay());
    if (!PlayGame::instance) co_return;
    co_await engine::NextFrame();
    me = self.get();
    if (!me) co_return;
    // Both groups are served, and a missing one does not stop the other. A member listed in both
    // would receive two orbs. Unlike iBuiToHero, this loop looks at no fighter and so does not
    // skip the dead.
    for (const std::string_view key : {kMagicGroup, kActiveSkillGroup}) {
        const std::vector<M_ElmHero>* members = groupOf(key);
        if (!members) continue;
        for (const M_ElmHero& member : *members) me->InitFx_Bui(item, position, member.pos, -1.0f);
    }
}

engine::Routine BoardPuzzleController::MoveBuiToSkillPS(PuzzleType item, engine::Vec3 position,
                                                        int column) {
    return orbToSkill(this, item, position, column);
}

engine::Routine BoardPuzzleController::orbToSkill(engine::ObjRef<BoardPuzzleController> self,
                                                  PuzzleType item, engine::Vec3 position,
                                                  int column) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    co_await engine::WaitForSeconds(me->orbDelay());
    me = self.get();
    if (!me) co_return;
    // Columns 0 to 2 keep their number and higher ones move down by one, so columns 2 and 3 both
    // give 0ActiveSkill2 and column 4 gives 0ActiveSkill3.
    const std::string key =
        std::string(kActiveSkillGroup) + std::to_string(column > 2 ? column - 1 : column);
    // No separate battle check is needed after the wait, because groupOf returns null when the
    // battle has ended.
    const std::vector<M_ElmHero>* members = groupOf(key);
    if (!members) co_return;
    for (const M_ElmHero& member : *members) me->InitFx_Bui(item, position, member.pos, -1.0f);
}

// Every orb in these routines starts here. An element without a pool, or a pool that hands out
// nothing, just means no picture; energy is paid by the mana routines and does not depend on it.
void BoardPuzzleController::InitFx_Bui(PuzzleType type, engine::Vec3 posStart, engine::Vec3 posEnd,
                                       float value) {
    Pooling<C_EFE>* pool = orbPool(type);
    if (!pool) return;
    C_EFE* orb = C_EFE::TakeFrom(*pool);
    if (!orb) return;
    // An orb keeps its pool for life, so its return is set once and reused with the orb.
    if (!orb->callback) orb->callback = [pool, orb] { pool->Release(orb); };
    orb->Init(posStart, posEnd, value);
}

engine::Routine BoardPuzzleController::playAnimationBar(PuzzleType targetType,
                                                        engine::Vec3 position) {
    return missionOrb(this, targetType, position);
}

engine::Routine BoardPuzzleController::missionOrb(engine::ObjRef<BoardPuzzleController> self,
                                                  PuzzleType item, engine::Vec3 position) {
    BoardPuzzleController* me = self.get();
    if (!me || me->board().modePlay != BoardPuzzle::ModePlay::MISSION) co_return;
    // The target is read before the wait, so the orb flies to where the score stood when the
    // routine began. An unset hook and a hook that returns no position both end the routine.
    const std::optional<engine::Vec3> target =
        me->hooks.missionScorePosition ? me->hooks.missionScorePosition() : std::nullopt;
    if (!target) co_return;
    co_await engine::WaitForSeconds(me->orbDelay());
    me = self.get();
    if (me) me->InitFx_Bui(item, position, *target, kMissionOrbValue);
}

// Shows a random praise word at the match, but only from kPraiseGems gems upwards. Sprites before
// kFirstPraiseSprite are never picked.
void BoardPuzzleController::InstantieText(engine::Vec3 position, int count) {
    if (count < kPraiseGems) return;
    // Without this check the range below would be empty or reversed, and the pick could not serve
    // as an index into the list.
    DATA_FAIL_IF_VOID(listTextSprite.size() <= kFirstPraiseSprite, "board: ", listTextSprite.size(),
                      " praise sprites, none from index ", kFirstPraiseSprite);
    const int pick = fxRandom_.range(static_cast<int>(kFirstPraiseSprite),
                                     static_cast<int>(listTextSprite.size()));
    const GameManager* manager = GameManager::instance;
    const UiManager* screens = UiManager::instance;
    // The tall canvas is used only when the battle is a mission and the UI manager exists;
    // otherwise the word goes under CanvasUI. If the chosen canvas is gone, the word is created
    // without a parent.
    engine::GameObject* parent = manager && manager->typeBattle == kMissionBattle && screens
                                     ? screens->CanvasScenes_Height.get()
                                     : CanvasUI.get();
    engine::GameObject* word =
        engine::Instantiate(textSprite, parent ? parent->transform() : nullptr);
    DATA_FAIL_IF_VOID(!word, "board: the praise template \"", textSprite, "\" made nothing");
    word->transform()->setPosition(position);
    if (TextImage* text = word->getComponent<TextImage>())
        text->updateSprite(listTextSprite[static_cast<std::size_t>(pick)], sb());
    listFxBui.emplace_back(word);
}

// ----- mana ----------------------------------------------------------------------------

engine::Routine BoardPuzzleController::ChangeManaToHero(PuzzleType item, int count, float timeDelay,
                                                        int column) {
    return manaToHero(this, item, count, timeDelay, column);
}

// Pays the whole count to each active hero of the element and passes what their gauge cannot take
// to the sage side. The wait is divided by sb(), so a faster board pays sooner.
engine::Routine BoardPuzzleController::manaToHero(engine::ObjRef<BoardPuzzleController> self,
                                                  PuzzleType item, int count, float timeDelay,
                                                  int column) {
    BoardPuzzleController* me = self.get();
    if (!me || count == 0 || !PlayGame::instance) co_return;
    co_await engine::WaitForSeconds(timeDelay / me->sb());
    co_await engine::NextFrame();
    me = self.get();
    if (!me || !checkNormalPuzzle(item)) co_return;
    const std::vector<M_ElmHero>* members = groupOf(groupKey(item));
    // With no group for the element, the full count goes to the side fighters at the normal rate
    // and also to the active skills. This is the one path here that starts ChangeManaSkillPS.
    if (!members) {
        engine::scheduler().start(me->ChangeManaLTPS(count, kManaSideDelay, false));
        engine::scheduler().start(me->ChangeManaSkillPS(count, column, kManaSideDelay));
        co_return;
    }
    // The last member's gauge before the change decides the overflow.
    int gauge = 0;
    for (const M_ElmHero& member : *members) {
        I_HeroControl* hero = heroOf(member);
        if (!hero) continue;
        // The gauge is read before the active check, so an inactive hero at the end of the list
        // still decides the overflow. If no hero is found, it stays 0.
        gauge = hero->character().current_skill;
        const engine::GameObject* object = hero->GetGameObject();
        if (!object || !object->activeSelf()) continue;
        hero->ChangeEp(count * BoardPuzzle::MANA_HERO);
        hero->ChangeSkill(count);
    }
    const int maxBar = me->board().MAX_BAR;
    // With a MAX_BAR of 10 and a count of 5, a gauge of 8 gives 8 + 5 - 10 = 3 overflow, a gauge
    // of 4 gives -1 and sends nothing, and a gauge of 12 passes on all 5. The first branch keeps
    // an overfull gauge from passing on more than was earned.
    const int overflow = gauge > maxBar ? count : gauge + count - maxBar;
    if (overflow >= 1)
        engine::scheduler().start(me->ChangeManaLTPS(overflow, kManaSideDelay, true));
}

engine::Routine BoardPuzzleController::ChangeManaLTPS(int count, float timeDelay, bool isAdvanced) {
    return manaToSage(this, count, timeDelay, isAdvanced);
}

// Nothing after the waits touches the controller, so self is not resolved again. Code added there
// that uses me must call self.get() first.
engine::Routine BoardPuzzleController::manaToSage(engine::ObjRef<BoardPuzzleController> self,
                                                  int count, float timeDelay, bool isAdvanced) {
    BoardPuzzleController* me = self.get();
    if (!me || count == 0 || !FightingUI::instance) co_return;
    co_await engine::WaitForSeconds(timeDelay / me->sb());
    co_await engine::NextFrame();
    const std::vector<M_ElmHero>* members = groupOf(kMagicGroup);
    if (!members) co_return;
    for (const M_ElmHero& member : *members) {
        const PlayGame::ViewRef* ref = fighterOf(member);
        I_Control* fighter = ref ? PlayGame::control(*ref) : nullptr;
        if (!fighter) continue;
        const bool sage = fighter->type() == C_Enum::CharacterType::Sage;
        // isAdvanced is true for overflow from heroes and false when the element has no group.
        // Within each pair, the sage has its own rate and every other fighter type in the group
        // gets the LT one.
        const int rate =
            isAdvanced ? (sage ? BoardPuzzle::MANA_ADVANCED_PS : BoardPuzzle::MANA_ADVANCED_LT)
                       : (sage ? BoardPuzzle::MANA_PS : BoardPuzzle::MANA_LT);
        fighter->ChangeEp(count * rate);
    }
}

engine::Routine BoardPuzzleController::ChangeManaSkillPS(int count, int /*column*/,
                                                         float timeDelay) {
    return manaToSkills(this, count, timeDelay);
}

// Uses the same group as manaToSage but charges the active skills instead of the energy bar. The
// column given to ChangeManaSkillPS is dropped on the way, so it has no effect on who is charged.
engine::Routine BoardPuzzleController::manaToSkills(engine::ObjRef<BoardPuzzleController> self,
                                                    int count, float timeDelay) {
    BoardPuzzleController* me = self.get();
    if (!me || count == 0 || !FightingUI::instance) co_return;
    co_await engine::WaitForSeconds(timeDelay / me->sb());
    co_await engine::NextFrame();
    const std::vector<M_ElmHero>* members = groupOf(kMagicGroup);
    if (!members) co_return;
    for (const M_ElmHero& member : *members) {
        const PlayGame::ViewRef* ref = fighterOf(member);
        I_SageControl* sage = ref ? PlayGame::sage(*ref) : nullptr;
        // The celestial shares the panel type but has no active skills.
        if (sage && sage->type() == C_Enum::CharacterType::Sage)
            sage->ChangeEpAs(count * BoardPuzzle::MANA_SKILL_PS, -1);
    }
}

}  // namespace PuzzleGamePlay
