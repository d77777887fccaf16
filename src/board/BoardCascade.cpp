// The cascade playback: replays the resolved move's queued steps on the gem views (eat steps
// with their Sets, Bombs and new specials, falls and refills), then reshuffles a board that
// offers no move.
#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardPuzzleController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "shell/GUIAnim_Event.h"

namespace PuzzleGamePlay {
namespace {

using TypeFollow = BoardPuzzle::TypeFollow;

struct CellElement {
    Point cell;
    PuzzleType element;
    bool operator==(const CellElement&) const = default;
};

struct Reborn {
    Point cell;
    PuzzleType kind;
    PuzzleType element;
};

void addUnique(std::vector<CellElement>& set, CellElement item) {
    if (std::find(set.begin(), set.end(), item) == set.end()) set.push_back(item);
}

int countOf(const std::vector<CellElement>& set, PuzzleType element) {
    return static_cast<int>(std::count_if(
        set.begin(), set.end(), [element](const CellElement& e) { return e.element == element; }));
}

bool isEatStep(TypeFollow type) {
    return type == TypeFollow::EatNormal || type == TypeFollow::EatSpecial;
}

}  // namespace

// ----- view index ----------------------------------------------------------------------

int BoardPuzzleController::ViewIndex::slot(Point key) {
    if (key.y < 0 || key.y > 5) return -1;
    if (key.x >= 0 && key.x < 7) return key.x * 6 + key.y;
    if (key.x >= 10 && key.x < 17) return 42 + (key.x - 10) * 6 + key.y;
    return -1;
}

void BoardPuzzleController::ViewIndex::rebuild(
    const std::vector<engine::ObjRef<Puzzle_Prefab>>& views) {
    views_.fill({});
    keys_.clear();
    for (const engine::ObjRef<Puzzle_Prefab>& ref : views) {
        Puzzle_Prefab* view = ref.get();
        if (!view) continue;
        const int at = slot(view->getLocation());
        if (at < 0 || views_[at].get()) continue;
        views_[at] = ref;
        keys_.push_back(view->getLocation());
    }
}

Puzzle_Prefab* BoardPuzzleController::ViewIndex::at(Point key) const {
    const int s = slot(key);
    return s < 0 ? nullptr : views_[s].get();
}

// ----- the playback loop ---------------------------------------------------------------

engine::Routine BoardPuzzleController::Mec_Play() {
    return play(this);
}

engine::Routine BoardPuzzleController::play(engine::ObjRef<BoardPuzzleController> self) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    me->isMECPlay = true;
    me->followRead_ = 0;
    me->comboQueueRead_ = 0;
    bool isCombo = false;
    bool isFirstTime = true;
    while (me->followRead_ < me->board().queueFollow.size()) {
        const std::vector<BoardPuzzle::FollowStep>& queue = me->board().queueFollow;
        const std::size_t at = me->followRead_++;
        me->dicGO_.rebuild(me->lstGo);
        const TypeFollow type = queue[at].type;
        if (isEatStep(type)) {
            std::size_t end = at + 1;
            while (end < queue.size() && queue[end].type == TypeFollow::EatSpecial) ++end;
            me->followRead_ = end;
            co_await eatStep(self, at, end, &isFirstTime, &isCombo);
        } else if (type == TypeFollow::MoveAfterEat) {
            // A fall is shown only with the refill behind it.
            if (at + 1 < queue.size() && queue[at + 1].type == TypeFollow::FillBoard) {
                me->followRead_ = at + 2;
                co_await fallStep(self, at, at + 1, true);
            }
        } else if (type == TypeFollow::FillBoard) {
            co_await fallStep(self, at, at, false);
        }
        me = self.get();
        if (!me) co_return;
    }
    BoardPuzzle& rules = me->board();
    rules.queueFollow.clear();
    me->followRead_ = 0;
    const auto consumed =
        static_cast<std::ptrdiff_t>(std::min(me->comboQueueRead_, rules.queueComboBonus.size()));
    rules.queueComboBonus.erase(rules.queueComboBonus.begin(),
                                rules.queueComboBonus.begin() + consumed);
    me->comboQueueRead_ = 0;
    if (!BoardPuzzle::checkCanPlayPuzzle(rules.getDicBoard())) {
        co_await me->SwapBoardPuzzle();
        me = self.get();
        if (!me) co_return;
    }
    if (isCombo) {
        if (engine::Animator* combo = me->textCombo.get()) combo->Play("TextCombo_AnDi");
    }
    me->isMECPlay = false;
}

// ----- one eat step --------------------------------------------------------------------

engine::Routine BoardPuzzleController::eatStep(engine::ObjRef<BoardPuzzleController> self,
                                               std::size_t first, std::size_t end,
                                               bool* isFirstTime, bool* isCombo) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    std::vector<CellElement> hashTarget;
    std::vector<CellElement> hashTargetSpecial;
    std::vector<CellElement> hashLighnting;
    std::vector<Reborn> lstSpecialReBorn;
    CellMap dicTargetPuzzle;
    std::vector<engine::ObjRef<Puzzle_Prefab>> lstPuzzlePref;
    std::vector<Point> normalCells;
    std::vector<Point> bombCells;
    std::vector<PuzzleType> setElements;
    std::vector<Point> setCells;
    std::vector<Point> Lsttarget;
    me->lstFx_.clear();
    me->lstCheck = 0;
    me->pendingDelayed_ = 0;
    const bool battle = me->board().modePlay == BoardPuzzle::ModePlay::NORMAL;

    for (const CellMap::Entry& entry : me->board().queueFollow[first].after) {
        const PuzzleType kind = entry.value.type;
        if (kind != PuzzleType::NONE && !checkSpeicalPuzzle(kind))
            addUnique(hashTarget, {entry.key, kind});
    }

    for (std::size_t step = first; step < end; ++step) {
        me = self.get();
        if (!me) co_return;
        const CellMap& before = me->board().queueFollow[step].before;
        const CellMap& after = me->board().queueFollow[step].after;
        const ViewIndex& dicGO = me->dicGO_;

        normalCells.clear();
        for (Point key : dicGO.keys()) {
            const PuzzleType kind = dicGO.at(key)->puzzle.type;
            if (kind != PuzzleType::NONE && !checkSpeicalPuzzle(kind)) normalCells.push_back(key);
        }
        bombCells.clear();
        setElements.clear();
        for (const CellMap::Entry& entry : before) {
            if (entry.value.type == PuzzleType::Bomb) bombCells.push_back(entry.key);
            if (entry.value.type == PuzzleType::Set &&
                std::find(setElements.begin(), setElements.end(), entry.value.TargetTypePuzzle) ==
                    setElements.end())
                setElements.push_back(entry.value.TargetTypePuzzle);
        }

        bool setFired = false;
        for (const PuzzleType element : setElements) {
            if (!checkNormalPuzzle(element)) engine::log::error("MEC PLAY Get Target Set Error!");
            setCells.clear();
            Lsttarget.clear();
            for (const CellMap::Entry& entry : before) {
                if (entry.value.type == PuzzleType::Set && entry.value.TargetTypePuzzle == element)
                    setCells.push_back(entry.key);
            }
            for (Point key : dicGO.keys()) {
                if (dicGO.at(key)->puzzle.type == element) Lsttarget.push_back(key);
            }
            for (const CellMap::Entry& entry : before) {
                if (entry.value.TargetTypePuzzle == element) Lsttarget.push_back(entry.key);
            }
            for (const Point cell : setCells) {
                Puzzle_Prefab* view = dicGO.at(cell);
                if (!view) {
                    // Its bolts never fly, so its entries are not counted.
                    engine::log::warn("MEC PLAY Puzzle Not Exist");
                    continue;
                }
                me->lstCheck += static_cast<int>(Lsttarget.size());
                addUnique(hashTargetSpecial, {cell, element});
                addUnique(hashLighnting, {cell, element});
                const Puzzle* left = after.find(cell);
                if (battle && left) me->sendOrb(left->element(), *view, cell);
                if (left && checkSpeicalPuzzle(left->type)) {
                    lstSpecialReBorn.push_back({cell, left->type, left->TargetTypePuzzle});
                } else {
                    if (left) view->ChangeValue(*left);
                    lstPuzzlePref.emplace_back(view);
                }
                view->PlayAnimSet();
                me->actionSet(cell, Lsttarget, element);
                setFired = true;
            }
        }

        bool bombHandled = false;
        for (const Point cell : bombCells) {
            Puzzle_Prefab* view = dicGO.at(cell);
            if (!view) continue;
            bombHandled = true;
            addUnique(hashTargetSpecial, {cell, view->puzzle.element()});
            const Puzzle* left = after.find(cell);
            const bool stays = left && checkSpeicalPuzzle(left->type);
            if (stays) lstSpecialReBorn.push_back({cell, left->type, left->TargetTypePuzzle});
            const float delay = setFired ? kBombDelay / me->sb() : 0.0f;
            engine::ObjRef<Puzzle_Prefab> viewRef = view;
            std::function<void()> clear = [viewRef, stays] {
                if (Puzzle_Prefab* v = viewRef.get()) {
                    if (stays)
                        v->gameObject()->setActive(false);
                    else
                        v->ResetPosition();
                }
            };
            std::function<void()> blast = [self, cell] {
                if (BoardPuzzleController* board = self.get()) {
                    if (engine::GameObject* fx = board->spawnEffect(board->FX_Explore_Bomb, cell))
                        board->lstFx_.emplace_back(fx);
                }
            };
            if (setFired) {
                me->startDelayed(delay, std::move(clear));
                me->startDelayed(delay, std::move(blast));
            } else {
                clear();
            }
            if (battle && left) me->sendOrb(left->element(), *view, cell);
            if (left) view->ChangeValue(*left);
            if (!setFired) blast();
        }

        for (const Point cell : normalCells) {
            const Puzzle* was = before.find(cell);
            if (!was) continue;
            addUnique(hashTarget, {cell, was->type});
            if (const Puzzle* now = after.find(cell)) dicTargetPuzzle.set(cell, *now);
        }

        if (bombHandled) {
            co_await engine::WaitForSeconds(kBombWait / me->sb());
            me = self.get();
            if (!me) co_return;
        }
        while (me->lstCheck > 0) {
            co_await engine::WaitForSeconds(kPollSeconds);
            me = self.get();
            if (!me) co_return;
        }
    }

    const ViewIndex& dicGO = me->dicGO_;
    const float speed = me->sb();
    for (const CellElement& set : hashLighnting) {
        if (Puzzle_Prefab* view = dicGO.at(set.cell)) view->gameObject()->setActive(false);
        engine::scheduler().start(
            explode(self, set.element, set.cell, &me->lstFx_, {2.0f, 2.0f, 0.0f}));
    }
    for (const CellElement& gem : hashTarget) {
        Puzzle_Prefab* view = dicGO.at(gem.cell);
        if (const Puzzle* now = dicTargetPuzzle.find(gem.cell); now && view)
            view->ChangeValue(*now);
        if (!view) continue;
        if (!battle && me->hooks.playAnimationBar)
            me->hooks.playAnimationBar(gem.element, view->transform()->position());
        if (battle) me->sendOrb(gem.element, *view, gem.cell);
        if (checkSpeicalPuzzle(view->puzzle.type)) {
            view->Mec_UpdatePuzzleAndAnimSpecial(view->puzzle.type, view->puzzle.TargetTypePuzzle,
                                                 speed);
        } else {
            view->ResetPosition();
            engine::scheduler().start(explode(self, gem.element, gem.cell, &me->lstFx_, {}));
        }
    }
    for (const engine::ObjRef<Puzzle_Prefab>& ref : lstPuzzlePref) {
        if (Puzzle_Prefab* view = ref.get()) view->ResetPosition();
    }
    if (!lstSpecialReBorn.empty()) {
        co_await engine::WaitForSeconds(kRebornWait / speed);
        me = self.get();
        if (!me) co_return;
        for (const Reborn& special : lstSpecialReBorn) {
            Puzzle_Prefab* view = me->dicGO_.at(special.cell);
            if (!view) continue;
            view->transform()->setLocalPosition(dicsTransformPosition(special.cell));
            view->Mec_UpdatePuzzleAndAnimSpecial(special.kind, special.element, me->sb());
        }
    }

    ++me->comboMatch;
    me->playMatchSound();
    me->showCombo(*isFirstTime, *isCombo);
    co_await me->ClearFX(&me->lstFx_, kStepFxSeconds);
    me = self.get();
    if (!me) co_return;

    if (battle) {
        if (me->hooks.ChangeManaToHero) {
            for (const PuzzleType element :
                 {PuzzleType::GROUND, PuzzleType::ICE, PuzzleType::LIGHTING, PuzzleType::FOREST,
                  PuzzleType::FIRE}) {
                me->hooks.ChangeManaToHero(
                    element, countOf(hashTarget, element) + countOf(hashTargetSpecial, element),
                    0.5f, -1);
            }
        }
    } else if (me->hooks.plusMissionScore) {
        me->hooks.plusMissionScore(static_cast<int>(hashTarget.size() + hashTargetSpecial.size()));
    }
    me->Speed_Board += kSpeedStep;
}

// ----- falls and refills ---------------------------------------------------------------

engine::Routine BoardPuzzleController::fallStep(engine::ObjRef<BoardPuzzleController> self,
                                                std::size_t gravity, std::size_t refill,
                                                bool withGravity) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    struct Change {
        Point key;
        Puzzle record;
    };
    std::vector<Change> changes;
    {
        const CellMap& filled = me->board().queueFollow[refill].after;
        for (const CellMap::Entry& entry : filled) changes.push_back({entry.key, entry.value});
        if (withGravity) {
            for (const CellMap::Entry& entry : filled) {
                if (Puzzle_Prefab* view = me->dicGO_.at(entry.key))
                    view->UpdateDataAndUI(entry.value);
            }
            for (const CellMap::Entry& entry : me->board().queueFollow[gravity].after)
                changes.push_back({entry.key, entry.value});
        }
    }
    if (withGravity) {
        co_await engine::NextFrame();
        me = self.get();
        if (!me) co_return;
    }
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        return a.key.y != b.key.y ? a.key.y < b.key.y : a.key.x < b.key.x;
    });
    std::size_t widest = 0;
    int groups = 0;
    for (std::size_t start = 0; start < changes.size(); ++groups) {
        std::size_t stop = start;
        while (stop < changes.size() && changes[stop].key.y == changes[start].key.y) ++stop;
        widest = std::max(widest, stop - start);
        if (groups > 0) {
            co_await engine::WaitForSeconds(me->Fall_X * static_cast<float>(groups) / me->sb());
            me = self.get();
            if (!me) co_return;
        }
        for (std::size_t k = start; k < stop; ++k) {
            Puzzle_Prefab* view = me->dicGO_.at(changes[k].key);
            if (!view) {
                engine::log::error("refill: no view at ", changes[k].key.ToString());
                continue;
            }
            if (!withGravity) view->UpdateDataAndUI(changes[k].record);
            engine::scheduler().start(
                view->Mec_changeGrid(changes[k].record.location, false,
                                     me->Fall_Y * static_cast<float>(k - start), me->sb()));
        }
        start = stop;
    }
    const float settle =
        std::max(me->Fall_X * static_cast<float>(groups), me->Fall_Y * static_cast<float>(widest));
    co_await engine::WaitForSeconds(settle / me->sb());
    co_await engine::WaitForSeconds(kAfterFallSeconds);
}

// ----- reshuffle -----------------------------------------------------------------------

engine::Routine BoardPuzzleController::SwapBoardPuzzle() {
    return swapBoard(this);
}

engine::Routine BoardPuzzleController::swapBoard(engine::ObjRef<BoardPuzzleController> self) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    BoardPuzzle& rules = me->board();
    std::vector<Puzzle> gems;
    for (const engine::ObjRef<Puzzle_Prefab>& ref : me->lstGo) {
        if (const Puzzle_Prefab* view = ref.get()) gems.push_back(view->puzzle.Clone());
    }
    const std::optional<std::vector<MovePair>> plan = rules.SwapTypeBoard(gems);
    if (!plan) {
        engine::log::warn("reshuffle found no playable arrangement; laying out a new board");
        rules.getDicBoard() = rules.Generate_SemiRandomGem();
        for (const engine::ObjRef<Puzzle_Prefab>& ref : me->lstGo) {
            Puzzle_Prefab* view = ref.get();
            if (!view) continue;
            if (const Puzzle* gem = rules.getDicBoard().find(view->getLocation()))
                view->UpdateDataAndUI(*gem);
        }
    } else {
        me->dicGO_.rebuild(me->lstGo);
        for (const MovePair& exchange : *plan) {
            Puzzle_Prefab* a = me->dicGO_.at(exchange.Item1);
            Puzzle_Prefab* b = me->dicGO_.at(exchange.Item2);
            if (!a || !b) continue;
            engine::scheduler().start(GUIAnim_Event::Mec_MoveToObjectShortVer(
                a->gameObject(), dicsTransformPosition(exchange.Item2), kReshuffleSlide, true));
            engine::scheduler().start(GUIAnim_Event::Mec_MoveToObjectShortVer(
                b->gameObject(), dicsTransformPosition(exchange.Item1), kReshuffleSlide, true));
            a->puzzle.location = exchange.Item2;
            b->puzzle.location = exchange.Item1;
            a->gameObject()->setName(Puzzle_Prefab::dotName(exchange.Item2));
            b->gameObject()->setName(Puzzle_Prefab::dotName(exchange.Item1));
        }
        BoardMap rebuilt;
        for (const engine::ObjRef<Puzzle_Prefab>& ref : me->lstGo) {
            if (const Puzzle_Prefab* view = ref.get())
                rebuilt.set(view->getLocation(), view->puzzle.Clone());
        }
        rules.getDicBoard() = rebuilt;
    }
    co_await engine::WaitForSeconds(kReshuffleWait);
}

}  // namespace PuzzleGamePlay
