// The board's effects: Set lightning and its bolts, explosions, their clearing, delayed
// actions, the match sound and combo text, and the recolouring of the sage board skills.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/BoardPuzzleController.h"
#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "platform/world/ParticleSystem.h"
#include "shell/C_PlaySoundSpineAnim.h"
#include "shell/GUIAnim_Event.h"
#include "shell/GameManager.h"
#include "shell/SoundManagers.h"

namespace PuzzleGamePlay {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kBoltStepLength = 0.18f;  // per cell along a row or a column
constexpr float kBoltDiagonal = 0.15f;    // per unit of distance otherwise
constexpr float kRecolourShrink = 0.5f;   // / SB
constexpr float kRecolourPuff = 1.0f;     // / SB

/// Every timed part of an effect plays at the board's speed.
void setEffectSpeed(engine::GameObject* fx, float speed) {
    if (auto* animator = fx->getComponentInChildren<engine::Animator>(true))
        animator->setSpeed(speed);
    if (auto* skeleton = fx->getComponentInChildren<engine::SkeletonAnimation>(true))
        skeleton->setTimeScale(speed);
    if (auto* particles = fx->getComponentInChildren<engine::ParticleSystem>(true))
        particles->setSimulationSpeed(speed);
}

float lerp(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

/// "1.1" for 2, "2" for 11: the multiplier without trailing zeros.
std::string multiplierText(int count) {
    const float value = 1.0f + 0.1f * static_cast<float>(count - 1);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string out = text;
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

}  // namespace

engine::GameObject* BoardPuzzleController::spawnEffect(const std::string& templatePath,
                                                       Point cell) {
    if (templatePath.empty() || !engine::Templates::has(templatePath)) return nullptr;
    engine::Transform* parent =
        ContainerPuzzle.get() ? ContainerPuzzle.get()->transform() : transform();
    engine::GameObject* fx = engine::Instantiate(templatePath, parent);
    if (!fx) return nullptr;
    fx->transform()->setLocalPosition(dicsTransformPosition(cell));
    setEffectSpeed(fx, sb());
    return fx;
}

const std::string& BoardPuzzleController::explosionOf(PuzzleType element) const {
    static const std::string none;
    switch (element) {
        case PuzzleType::FIRE:
            return FX_EXPLORE_FIRE;
        case PuzzleType::FOREST:
            return FX_EXPLORE_FOREST;
        case PuzzleType::ICE:
            return FX_EXPLORE_ICE;
        case PuzzleType::LIGHTING:
            return FX_EXPLORE_LIGHTNING;
        case PuzzleType::GROUND:
            return FX_EXPLORE_GROUND;
        default:
            return none;
    }
}

const std::string& BoardPuzzleController::replaceOf(PuzzleType element) const {
    static const std::string none;
    switch (element) {
        case PuzzleType::FIRE:
            return FX_Replace_FIRE;
        case PuzzleType::FOREST:
            return FX_Replace_FOREST;
        case PuzzleType::ICE:
            return FX_Replace_ICE;
        case PuzzleType::LIGHTING:
            return FX_Replace_LIGHTNING;
        case PuzzleType::GROUND:
            return FX_Replace_GROUND;
        default:
            return none;
    }
}

void BoardPuzzleController::sendOrb(PuzzleType element, Puzzle_Prefab& view, Point cell) {
    if (element == PuzzleType::NONE || !hooks.MEC_MoveBuiToHero) return;
    hooks.MEC_MoveBuiToHero(element, view, cell.y);
}

std::string BoardPuzzleController::matchSoundPath(int comboMatch) {
    return std::string(kMatchSound) + std::to_string(std::clamp(comboMatch, 1, kMatchSoundSteps));
}

void BoardPuzzleController::playMatchSound() {
    SoundManagers::Instance()->PlaySound(QuickFunction::getSound(matchSoundPath(comboMatch)), 1.0f);
}

void BoardPuzzleController::showCombo(bool& isFirstTime, bool& isCombo) {
    BoardPuzzle& rules = board();
    if (comboQueueRead_ >= rules.queueComboBonus.size()) return;
    const GameManager* manager = GameManager::instance;
    if (manager && manager->typeBattle == 3) return;  // the mission puzzle shows no combo
    const int count = rules.queueComboBonus[comboQueueRead_++];
    if (count < 2) return;
    isCombo = true;
    engine::Animator* combo = textCombo.get();
    if (!combo) return;
    combo->gameObject()->setActive(true);
    if (engine::Text* text = textComboCount.get()) text->setText(std::to_string(count));
    if (engine::Text* text = textComboMultiplier.get()) text->setText(multiplierText(count));
    if (isFirstTime) {
        combo->Play("TextCombo_XuatHien");
        isFirstTime = false;
    } else {
        combo->SetFloat("SpeedIncrease", Speed_Board * 0.5f);
        combo->Play("TextCombo_Increase");
    }
}

// ----- Set lightning -------------------------------------------------------------------

void BoardPuzzleController::actionSet(Point setPos, std::vector<Point>& Lsttarget,
                                      PuzzleType targetType) {
    if (Puzzle_Prefab* view = dicGO_.at(setPos)) view->PlayAnimSet();
    Extensions::Shuffle(Lsttarget, fxRandom_);
    for (const Point target : Lsttarget) {
        if (target == setPos) {
            --lstCheck;
            continue;
        }
        const std::pair<engine::Vec3, engine::Vec3> diff = CalLightningOf2Obj(setPos, target);
        engine::GameObject* fx = spawnEffect(FX_Lightning, setPos);
        if (fx) {
            if (auto* skeleton = fx->getComponentInChildren<engine::SkeletonAnimation>(true)) {
                if (const char* animation = elementColourOf(targetType))
                    skeleton->setAnimation(0, animation, true);
            }
        }
        engine::scheduler().start(
            bolt(this, fx, diff, setPos, target, dicGO_.at(target), targetType));
    }
}

std::pair<engine::Vec3, engine::Vec3> BoardPuzzleController::CalLightningOf2Obj(Point p1,
                                                                                Point p2) {
    float angle = 0.0f;
    float length = 0.0f;
    if (p1.y == p2.y) {
        angle = p1.x < p2.x ? 0.0f : 180.0f;
        length = kBoltStepLength * static_cast<float>(std::abs(p2.x - p1.x));
    } else if (p1.x == p2.x) {
        angle = p1.y < p2.y ? 270.0f : 90.0f;
        length = kBoltStepLength * static_cast<float>(std::abs(p2.y - p1.y));
    } else {
        const engine::Vec3 v = dicsTransformPosition(p2) - dicsTransformPosition(p1);
        angle = std::atan2(v.y, v.x) * kDegreesPerRadian - 90.0f;
        length = kBoltDiagonal * std::sqrt(v.x * v.x + v.y * v.y);
    }
    return {{0.0f, 0.0f, angle}, {1.0f, length, 0.0f}};
}

engine::Routine BoardPuzzleController::bolt(engine::ObjRef<BoardPuzzleController> self,
                                            engine::ObjRef<engine::GameObject> fx,
                                            std::pair<engine::Vec3, engine::Vec3> diff,
                                            Point setItem, Point targetP,
                                            engine::ObjRef<Puzzle_Prefab> target,
                                            PuzzleType targetType) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    float speed = me->sb();
    const float length = diff.second.y;
    if (engine::GameObject* object = fx.get()) {
        if (auto* skeleton = object->getComponentInChildren<engine::SkeletonAnimation>(true))
            skeleton->setTimeScale(2.0f / speed);
        object->transform()->setLocalPosition(dicsTransformPosition(setItem));
        object->transform()->setLocalScale({0.0f, 0.0f, 0.0f});
        object->transform()->setLocalEulerAngles(diff.first);
    }
    co_await engine::WaitForSeconds(me->fxRandom_.range(0.0f, 1.0f) / speed);

    float y = 0.0f;
    float t = 0.0f;
    float d = kBoltGrowSeconds / speed;
    while (t < d) {
        y = lerp(y, length, t / d);
        if (engine::GameObject* object = fx.get())
            object->transform()->setLocalScale({1.0f, y, 0.0f});
        if (y == length) break;
        co_await engine::WaitForSeconds(kPollSeconds / speed);
        t += kPollSeconds / speed;
    }

    me = self.get();
    if (!me) co_return;
    if (Puzzle_Prefab* view = target.get()) view->showHitLighting(targetType);
    co_await engine::WaitForSeconds(me->fxRandom_.range(0.0f, 1.0f) / speed);

    me = self.get();
    if (!me) co_return;
    --me->lstCheck;
    if (engine::GameObject* object = fx.get()) {
        object->transform()->setLocalPosition(dicsTransformPosition(targetP));
        y = -object->transform()->localScale().y;
    }
    t = 0.0f;
    d /= 2.0f;
    while (t < d) {
        y = lerp(y, 0.0f, t / d);
        if (engine::GameObject* object = fx.get())
            object->transform()->setLocalScale({1.0f, y, 0.0f});
        if (y == 0.0f) break;
        co_await engine::WaitForSeconds(kPollSeconds / speed);
        t += kPollSeconds / speed;
    }
    if (engine::GameObject* object = fx.get()) engine::Destroy(object);
}

// ----- explosions, clearing, delays ----------------------------------------------------

engine::Routine BoardPuzzleController::explode(
    engine::ObjRef<BoardPuzzleController> self, PuzzleType type, Point point,
    std::vector<engine::ObjRef<engine::GameObject>>* lstFX, engine::Vec3 scaleVector) {
    co_await engine::NextFrame();
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    engine::GameObject* fx = me->spawnEffect(me->explosionOf(type), point);
    if (!fx) co_return;
    if (!(scaleVector == engine::Vec3{})) fx->transform()->setLocalScale(scaleVector);
    lstFX->emplace_back(fx);
}

engine::Routine BoardPuzzleController::ClearFX(
    std::vector<engine::ObjRef<engine::GameObject>>* lstFX, float time) {
    return clearFx(this, lstFX, time);
}

engine::Routine BoardPuzzleController::clearFx(
    engine::ObjRef<BoardPuzzleController> self,
    std::vector<engine::ObjRef<engine::GameObject>>* lstFX, float time) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    co_await engine::WaitForSeconds((time + 0.1f) / me->sb());
    // A delayed bomb blast of this step joins the list before it is cleared; it is due
    // within the bomb delay, so the wait is bounded by it.
    float waited = 0.0f;
    while ((me = self.get()) && me->pendingDelayed_ > 0 && waited < kBombDelay / me->sb()) {
        co_await engine::WaitForSeconds(kPollSeconds);
        waited += kPollSeconds;
    }
    if (!me) co_return;
    for (const engine::ObjRef<engine::GameObject>& ref : *lstFX) {
        if (engine::GameObject* fx = ref.get()) engine::Destroy(fx);
    }
    lstFX->clear();
}

engine::Routine BoardPuzzleController::MEC_WaitAction(float delay, std::function<void()> action) {
    return waitAction(delay, std::move(action));
}

engine::Routine BoardPuzzleController::waitAction(float delay, std::function<void()> action) {
    co_await engine::WaitForSeconds(delay);
    if (action) action();
}

void BoardPuzzleController::startDelayed(float delay, std::function<void()> action) {
    ++pendingDelayed_;
    engine::ObjRef<BoardPuzzleController> self = this;
    std::function<void()> counted = [self, action = std::move(action)] {
        if (action) action();
        if (BoardPuzzleController* me = self.get(); me && me->pendingDelayed_ > 0)
            --me->pendingDelayed_;
    };
    engine::scheduler().start(MEC_WaitAction(delay, std::move(counted)));
}

// ----- recolouring ---------------------------------------------------------------------

engine::Routine BoardPuzzleController::ChangePuzzlePieces(PuzzleType element, int number) {
    return changePieces(this, element, number);
}

engine::Routine BoardPuzzleController::changePieces(engine::ObjRef<BoardPuzzleController> self,
                                                    PuzzleType element, int number) {
    BoardPuzzleController* me = self.get();
    if (!me || !checkNormalPuzzle(element)) co_return;
    BoardPuzzle& rules = me->board();
    std::vector<Point> candidates;
    rules.getDicBoard().forEach([&](Point key, const Puzzle& gem) {
        if (checkNormalPuzzle(gem.type) && gem.type != element) candidates.push_back(key);
    });
    const int wanted = std::min(number, static_cast<int>(candidates.size()));
    std::vector<Point> drawn;
    while (static_cast<int>(drawn.size()) < wanted) {
        const Point cell = candidates[rules.random().range(0, static_cast<int>(candidates.size()))];
        if (std::find(drawn.begin(), drawn.end(), cell) != drawn.end()) continue;
        drawn.push_back(cell);
        rules.getDicBoard().find(cell)->type = element;
    }

    const float speed = me->sb();
    me->lstReplaceFx_.clear();
    for (const engine::ObjRef<Puzzle_Prefab>& ref : me->lstGo) {
        Puzzle_Prefab* view = ref.get();
        if (!view || std::find(drawn.begin(), drawn.end(), view->getLocation()) == drawn.end())
            continue;
        if (engine::GameObject* puff =
                me->spawnEffect(me->replaceOf(element), view->getLocation())) {
            if (me->lstReplaceFx_.empty()) puff->addComponent<C_PlaySoundSpineAnim>();
            me->lstReplaceFx_.emplace_back(puff);
        }
        engine::scheduler().start(GUIAnim_Event::Mec_ScaleTo(view->gameObject(), {0.1f, 0.1f, 0.0f},
                                                             kRecolourShrink / speed));
        engine::ObjRef<Puzzle_Prefab> viewRef = view;
        std::function<void()> regrow = [viewRef, element, speed] {
            Puzzle_Prefab* v = viewRef.get();
            if (!v) return;
            v->UpdateType(element);
            engine::scheduler().start(GUIAnim_Event::Mec_ScaleTo(
                v->gameObject(), {1.0f, 1.0f, 0.0f}, kRecolourShrink / speed));
        };
        const int millis = static_cast<int>(500.0f / speed);
        engine::scheduler().start(
            me->MEC_WaitAction(static_cast<float>(millis) / 1000.0f, std::move(regrow)));
    }
    if (Puzzle_Prefab* first = me->tupleSuggest.first.get()) first->StopAnim();
    if (Puzzle_Prefab* second = me->tupleSuggest.second.get()) second->StopAnim();
    me->tupleSuggest = {};

    co_await engine::WaitForSeconds(kRecolourPuff / speed);
    me = self.get();
    if (!me) co_return;
    for (const engine::ObjRef<engine::GameObject>& ref : me->lstReplaceFx_) {
        if (engine::GameObject* puff = ref.get()) engine::Destroy(puff);
    }
    me->lstReplaceFx_.clear();
    if (BoardPuzzle::checkCanPlayPuzzle(me->board().getDicBoard())) co_return;
    me->isCanSwipe = false;
    co_await me->SwapBoardPuzzle();
    me = self.get();
    if (me) me->isCanSwipe = true;
}

}  // namespace PuzzleGamePlay
