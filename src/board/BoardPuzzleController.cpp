/*
 * Turns touches on the board into moves and steers the hint and auto-play around them. While the
 * gates are open, a press on a gem stores SelectPoint and sets isChoose; the release closes
 * isCanSwipe and is judged as a swipe, which starts the move routine, or as a tap, which only a
 * special answers. The idle hint and autoPlay take their move from the same choice in the rules.
 * Flags such as isCanSwipe, isAuto and isRequestEatPuzzle decide which path may act, and
 * ResetNewTurn brings counters, clocks and speed back to their starting values.
 */
#include "board/BoardPuzzleController.h"

#include <cmath>
#include <string>

#include "battle/FightingHandle.h"
#include "battle/FightingUI.h"
#include "board/ReportComboUI.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics2D.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"

namespace PuzzleGamePlay {

// Set by the board enabled last. A board that goes away clears it only while it still points to
// itself, since another board's OnEnable may have taken it over.
BoardPuzzleController* BoardPuzzleController::Instance = nullptr;

namespace {

// Indexed by cell.y, and the rows below by cell.x. The gaps are uneven, so positions are looked up
// instead of computed: cell (2,3) stands at x = 3.1, y = 1.85.
constexpr float kColumnPositions[6] = {-0.5f, 0.7f, 1.9f, 3.1f, 4.32f, 5.48f};
constexpr float kRowPositions[7] = {-0.5f, 0.66f, 1.85f, 3.04f, 4.17f, 5.33f, 6.46f};
constexpr int kMissionOutpost = 3;  // the battle type of the timed mission puzzle

}  // namespace

engine::Vec3 BoardPuzzleController::dicsTransformPosition(Point cell) {
    const int x = cell.x % 10;  // a parking key stands over its cell
    // The remainder keeps its sign, so x = -1 stays negative and is refused here, while 12 has
    // become row 2. A key outside the tables gets an empty vector.
    if (x < 0 || x > 6 || cell.y < 0 || cell.y > 5) return {};
    return {kColumnPositions[cell.y], kRowPositions[x], 0.0f};
}

void BoardPuzzleController::Awake() {
    // Rules given through setRules before this point are kept. board() dereferences rules_ without
    // a check, so it has to be set before anything else runs.
    if (!rules_) rules_ = &FightingHandle::rules();
    if (!Instance) Instance = this;
    useOwnEnergy();
}

void BoardPuzzleController::Start() {
    if (isTest) StartCoroutine(Init());
}

void BoardPuzzleController::OnEnable() {
    Instance = this;
}

void BoardPuzzleController::OnDisable() {
    // A hidden board ends its fight: nothing of it may reach the next one (its moves would
    // go into the next fight's record).
    StopPuzzle();
    // A board that is its own main object (the mission screen's) is hidden already.
    if (engine::GameObject* main = MainBoard.get(); main && main != gameObject())
        main->setActive(false);
    isCanSwipe = false;
    ISPUZZLEPLAYING = false;
    if (Instance == this) Instance = nullptr;
    if (engine::Animator* combo = textCombo.get()) combo->gameObject()->setActive(false);
    // autoPlay won't start while this flag is set, so one left over from an interrupted step would
    // block auto-play when the board is shown again.
    isShouldBreak = false;
    board().clearQueueReplay();
    clearOrbPools();
}

void BoardPuzzleController::OnDestroy() {
    StopPuzzle();
    clearOrbPools();
    if (Instance == this) Instance = nullptr;
}

void BoardPuzzleController::clearOrbPools() {
    // Orbs in flight return to these pools: they go with them.
    for (Pooling<C_EFE>* pool : {&POFires, &POForest, &POIce, &POLight, &POGround}) pool->Clear();
}

void BoardPuzzleController::isPuzzlePlaying(bool on) {
    engine::log::info("SET ISPUZZLEPLAYING");
    ISPUZZLEPLAYING = on;
}

// ----- tuning --------------------------------------------------------------------------

void BoardPuzzleController::SetIFDeltaTime(std::uint8_t d) {
    // Holds until ResetNewTurn copies configDeltimeMove over it.
    board().deltaTimeMove = d;
    if (engine::Text* text = txtCount.get()) text->setText(std::to_string(d));
}

void BoardPuzzleController::ReloadTable() {
    if (!isMECPlay) return;
    isMECPlay = false;
    engine::log::info("Loi~ P");
}

void BoardPuzzleController::StopPuzzle() {
    // startMove keeps the routine of a swiped move in this handle, which is what stop, pause and
    // resume act on.
    coroutinePuzzle.kill();
}

void BoardPuzzleController::PausePuzzle() {
    coroutinePuzzle.pause();
}

void BoardPuzzleController::ResumePuzzle() {
    coroutinePuzzle.resume();
}

void BoardPuzzleController::ResetNewTurn() {
    BoardPuzzle& rules = board();
    for (std::uint8_t* counter :
         {&SkillHeroFire, &SkillHeroIce, &SkillHeroForest, &SkillHeroLighting, &SkillHeroGround})
        *counter = 0;
    if (tutorialBoardFight()) {
        for (const engine::ObjRef<Puzzle_Prefab>& ref : lstGo) {
            if (Puzzle_Prefab* view = ref.get()) view->DeActiveBoxColider(false);
        }
    }
    for (const engine::ObjRef<engine::GameObject>& ref : listFxBui) {
        if (engine::GameObject* object = ref.get()) engine::Destroy(object);
    }
    listFxBui.clear();
    isMoveListPuzzle = false;
    comboMatch = 0;
    rules.comboBonus = 0;
    rules.numberMove = 0;
    timeSuggest = 0.0f;
    timeStartMove = 0.0f;
    rules.deltaTimeMove = rules.configDeltimeMove;
    rules.queueComboBonus.clear();
    rules.listMovePoint.clear();
    // With the pair empty, the next hint asks the rules for a new move instead of replaying one
    // from the old position.
    tupleSuggest = {};
    isRequestEatPuzzle = false;
    // Board waits are divided by this speed: the 0.35 s slide wait takes 0.175 s at the battle
    // speed of 2 and 0.14 s at the mission speed of 2.5.
    Speed_Board = rules.modePlay == BoardPuzzle::ModePlay::MISSION ? kSpeedMission : kSpeedBattle;
}

// ----- touch input ---------------------------------------------------------------------

bool BoardPuzzleController::selectedUiElement() const {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->currentSelectedGameObject();
}

bool BoardPuzzleController::gatesOpen() const {
    return isCanSwipe && !isAuto && !isReplay && !isRequestEatPuzzle && !selectedUiElement();
}

void BoardPuzzleController::Update() {
    inputStep();
}

void BoardPuzzleController::inputStep() {
    if (gatesOpen()) {
        if (engine::Input::touchCount() > 0) {
            const engine::Touch& touch = engine::Input::getTouch(0);
            if (touch.phase == engine::TouchPhase::Began) beginTouch(touch.position);
            // A held gem keeps the idle clock at zero, so no hint starts under the finger.
            if (isChoose) timeSuggest = 0.0f;
            if (touch.phase == engine::TouchPhase::Ended) endTouch(touch.position);
        } else {
            // The desktop build's mouse stands in for the finger.
            if (engine::Input::getMouseButtonDown(0)) beginTouch(engine::Input::mousePosition());
            if (engine::Input::getMouseButton(0) && isChoose) timeSuggest = 0.0f;
            if (engine::Input::getMouseButtonUp(0)) endTouch(engine::Input::mousePosition());
        }
    }
    // This clock also counts while isAuto or isReplay is on, as long as swiping is allowed; the
    // test below holds the hint back until both are off.
    if (!isRequestEatPuzzle && isCanSwipe) timeSuggest += engine::Time::deltaTime();
    if (timeSuggest > kHintIdleSeconds && isCanSwipe && !isAuto && !isReplay &&
        !isRequestEatPuzzle) {
        Play_SuggestPuzzle();
        // Starting again from zero makes the hint repeat every two idle seconds, and also spaces
        // out the attempts when no move was found.
        timeSuggest = 0.0f;
    }
}

void BoardPuzzleController::beginTouch(engine::Vec2 screen) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 world = camera->screenToWorldPoint({screen.x, screen.y, 0.0f});
    const engine::RaycastHit2D hit = engine::Physics2D::raycast({world.x, world.y}, {});
    if (!hit) return;
    engine::GameObject* object = hit.collider->gameObject();
    // Gems are told from other colliders by their object name, which layOutViews sets through
    // dotName; a new name format there has to keep this text or touches stop registering.
    if (object->name().find("Dot (") == std::string::npos) return;
    const Puzzle_Prefab* view = object->getComponent<Puzzle_Prefab>();
    if (!view) return;
    stopHint();
    // The names run against the use: fingerUp holds where the touch began and fingerDown where it
    // ended, which is the order checkSwipe passes them in.
    fingerUp = screen;
    fingerDown = screen;
    board().SelectPoint = view->getLocation();
    isChoose = true;
}

void BoardPuzzleController::endTouch(engine::Vec2 screen) {
    // A release counts only after a press that hit a gem, and only while the move clock hasn't
    // passed the turn's limit.
    if (!isChoose || timeStartMove > board().deltaTimeMove) return;
    isChoose = false;
    // Closed before the swipe is judged, so no second touch can get in while the move runs. Of the
    // outcomes handled here, only a tap on an ordinary gem opens it again at once.
    isCanSwipe = false;
    fingerDown = screen;
    checkSwipe();
}

// Stops the animation but keeps the pair, so the next idle spell shows the same hint without a new
// search.
void BoardPuzzleController::stopHint() {
    if (Puzzle_Prefab* first = tupleSuggest.first.get()) first->StopAnim();
    if (Puzzle_Prefab* second = tupleSuggest.second.get()) second->StopAnim();
}

float BoardPuzzleController::verticalMove() const {
    return std::fabs(fingerDown.y - fingerUp.y);
}

float BoardPuzzleController::horizontalValMove() const {
    return std::fabs(fingerDown.x - fingerUp.x);
}

// An axis wins only if it is beyond the threshold and strictly longer than the other. With a
// threshold of 20, a move of (30, 12) is Right, while (30, 30) and (15, 5) are both taps.
BoardPuzzleController::Swipe BoardPuzzleController::judgeSwipe(engine::Vec2 from, engine::Vec2 to,
                                                               float threshold) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (std::fabs(dy) > threshold && std::fabs(dy) > std::fabs(dx))
        return dy > 0 ? Swipe::Up : Swipe::Down;
    if (std::fabs(dx) > threshold && std::fabs(dx) > std::fabs(dy))
        return dx > 0 ? Swipe::Right : Swipe::Left;
    return Swipe::Tap;
}

void BoardPuzzleController::checkSwipe() {
    switch (judgeSwipe(fingerUp, fingerDown, board().SWIPE_THRESHOLD)) {
        case Swipe::Up:
            OnSwipeUp();
            break;
        case Swipe::Down:
            OnSwipeDown();
            break;
        case Swipe::Right:
            OnSwipeRight();
            break;
        case Swipe::Left:
            OnSwipeLeft();
            break;
        case Swipe::Tap:
            OnNoSwipe();
            return;
    }
    fingerUp = fingerDown;
}

void BoardPuzzleController::startMove(Point target) {
    // The handle is kept so that StopPuzzle can end the move when the board is hidden or
    // destroyed.
    coroutinePuzzle = StartCoroutine(Mec_MoveListPuzzle(board().SelectPoint, target, false));
}

void BoardPuzzleController::OnSwipeUp() {
    // Point's operators serve as directions here, not as arithmetic: * steps up, / down, + right
    // and - left, each by one cell.
    startMove(board().SelectPoint * 1);
}

void BoardPuzzleController::OnSwipeDown() {
    startMove(board().SelectPoint / 1);
}

void BoardPuzzleController::OnSwipeRight() {
    startMove(board().SelectPoint + 1);
}

void BoardPuzzleController::OnSwipeLeft() {
    startMove(board().SelectPoint - 1);
}

void BoardPuzzleController::OnNoSwipe() {
    BoardPuzzle& rules = board();
    const Puzzle_Prefab* view = viewAt(rules.SelectPoint);
    // An ordinary gem, or a cell without a view, makes no move: the swipe gate that endTouch
    // closed must be opened again here, or the board would stay deaf.
    if (!view || !checkSpeicalPuzzle(view->puzzle.type)) {
        isCanSwipe = true;
        return;
    }
    rules.TargetPoint = NoCell;
    rules.listMovePoint.clear();
    // NoCell as the second cell marks the move as a tap, the same form the move choice gives its
    // specials.
    rules.listMovePoint.push_back({rules.SelectPoint, NoCell});
    StartCoroutine(RequestEatPuzzle(true));
}

void BoardPuzzleController::changeSwipe(bool b) {
    ENGINE_LOG_DEV("Change Swipe: ", b ? "True" : "False");
    // Drops a touch in progress, so a finger held down across the change can't finish a swipe when
    // it lifts.
    isChoose = false;
    isCanSwipe = b;
    // gatesOpen also checks this flag, so opening the swipe alone would leave input blocked.
    // Closing doesn't touch it.
    if (b) isRequestEatPuzzle = false;
}

Puzzle_Prefab::BoardLink BoardPuzzleController::boardLink() {
    // The callback holds a reference that can turn null, not a bare this, so a view that outlives
    // its board reads speed 1.
    engine::ObjRef<BoardPuzzleController> self = this;
    return {MainBoard.get() ? MainBoard : engine::ObjRef<engine::GameObject>(gameObject()),
            &BoardPuzzleController::dicsTransformPosition, [self] {
                const BoardPuzzleController* board = self.get();
                return board ? board->Speed_Board : 1.0f;
            }};
}

void BoardPuzzleController::layOutViews() {
    for (const engine::ObjRef<Puzzle_Prefab>& ref : lstGo) {
        if (Puzzle_Prefab* view = ref.get()) engine::Destroy(view->gameObject());
    }
    lstGo.clear();
    engine::Transform* parent =
        ContainerPuzzle.get() ? ContainerPuzzle.get()->transform() : transform();
    board().getDicBoard().forEach([&](Point cell, const Puzzle& gem) {
        engine::GameObject* object = engine::Instantiate(PuzzleGO, parent);
        Puzzle_Prefab* view = object ? object->getComponent<Puzzle_Prefab>() : nullptr;
        if (!view) {
            engine::log::error("board: the gem template \"", PuzzleGO, "\" made no gem view");
            // Leaves only this cell without a view; the loop goes on with the others.
            return;
        }
        // The link goes in before Init, so the view already has its board when it takes over the
        // gem.
        view->boardLink = boardLink();
        view->Init(gem);
        object->setName(Puzzle_Prefab::dotName(cell));
        object->transform()->setLocalPosition(dicsTransformPosition(cell));
        lstGo.emplace_back(view);
    });
}

Puzzle_Prefab* BoardPuzzleController::viewAt(Point cell) const {
    for (const engine::ObjRef<Puzzle_Prefab>& ref : lstGo) {
        Puzzle_Prefab* view = ref.get();
        // Compares the cell in the view's record, not its place on screen, so a gem still sliding
        // is found under its recorded cell.
        if (view && view->getLocation() == cell) return view;
    }
    return nullptr;
}

// ----- battle context ------------------------------------------------------------------

bool BoardPuzzleController::inBattle() const {
    const GameManager* manager = GameManager::instance;
    // Without a GameManager the battle screen alone is enough; with one, the mission type rules a
    // battle out.
    return FightingUI::instance && (!manager || manager->typeBattle != kMissionOutpost);
}

bool BoardPuzzleController::tutorialAtFirstStep() const {
    const FightingUI* screen = FightingUI::instance;
    const TutorialManage* tutorial = TutorialManage::instance;
    return screen && tutorial && (screen->isTut3 || screen->isTut9) && tutorial->currentIndex == 1;
}

void BoardPuzzleController::ReportCombo() {
    ReportComboUI* panel = ReportComboUI::Instance;
    if (!panel) return;
    const std::vector<EAT>& groups = board().listEatPuzzle;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) seen = groups[j].type == groups[i].type;
        // Each element is reported once, at its first group, with all its groups added up: fire 3,
        // ice 4, fire 5 gives fire 8 and ice 4. A cell in two groups of one element counts twice.
        if (seen) continue;
        int cells = 0;
        for (std::size_t j = i; j < groups.size(); ++j) {
            if (groups[j].type == groups[i].type)
                cells += static_cast<int>(groups[j].listLocation.size());
        }
        panel->CounterCombo(groups[i].type, cells);
    }
}

// ----- hint and auto-play --------------------------------------------------------------

void BoardPuzzleController::Play_SuggestPuzzle() {
    // The chosen pair is reused while its first view exists, so repeated hints in a turn point at
    // the same move.
    if (!tupleSuggest.first.get()) {
        const std::vector<PuzzleType> elements = heroElements();
        const std::optional<BoardPuzzle::Candidate> chosen = board().getSmartTargetPuzzle(elements);
        if (!chosen) {
            engine::log::warn("Can't Get Smart Target Puzzle");
            return;
        }
        tupleSuggest.first = viewAt(chosen->move.Item1);
        tupleSuggest.second = chosen->move.Item2 == NoCell ? nullptr : viewAt(chosen->move.Item2);
    }
    if (Puzzle_Prefab* first = tupleSuggest.first.get()) first->PlayAnim(0);
    if (Puzzle_Prefab* second = tupleSuggest.second.get()) second->PlayAnim(0);
}

engine::Routine BoardPuzzleController::Mec_AutoPlay(bool /*isSeparate*/) {
    return autoPlay(this);
}

namespace {

/// Auto-play is switched through the battle screen when there is one, so its button follows.
void toggleAutoOff(BoardPuzzleController& board) {
    if (FightingUI* screen = FightingUI::instance) {
        // The board's flag is copied to the screen before OnAuto and the outcome read back
        // afterwards, so both agree whichever way it was switched.
        screen->isAuto = board.isAuto;
        screen->OnAuto();
        board.setAuto(screen->isAuto);
    } else {
        board.setAuto(false);
    }
}

}  // namespace

engine::Routine BoardPuzzleController::autoPlay(engine::ObjRef<BoardPuzzleController> self) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    // A call that finds a move still marked as playing switches auto-play off instead of queueing
    // behind it.
    if (me->ISPUZZLEPLAYING) {
        toggleAutoOff(*me);
        co_return;
    }
    if (me->isShouldBreak || !me->isAuto) {
        engine::log::info("isShoubreak: ", me->isShouldBreak ? "True" : "False",
                          " !isAuto: ", me->isAuto ? "False" : "True");
        co_return;
    }
    // Both flags are set before the first wait, so a second call during it stops at the check
    // above and the player can't swipe meanwhile.
    me->isShouldBreak = true;
    me->isCanSwipe = false;
    const std::vector<PuzzleType> elements = me->heroElements();
    const std::optional<BoardPuzzle::Candidate> chosen = me->board().getSmartTargetPuzzle(elements);
    if (!chosen) {
        // Nothing to play: the attempt ends cleanly, so the board can still hide and the turn
        // goes on by hand.
        engine::log::warn("Can't get smart Puzzle Auto, System Call Back!");
        me->isCanSwipe = true;
        me->isShouldBreak = false;
        toggleAutoOff(*me);
        co_return;
    }
    const MovePair move = chosen->move;
    co_await engine::WaitForSeconds(kAutoPlayWait);
    me = self.get();
    if (!me) co_return;
    BoardPuzzle& rules = me->board();
    rules.SelectPoint = move.Item1;
    me->isPuzzlePlaying(true);
    if (move.Item2 == NoCell) {
        rules.TargetPoint = NoCell;
        // A tapped special skips the swap, so the move list is filled here, just as OnNoSwipe does
        // for a finger.
        rules.listMovePoint.clear();
        rules.listMovePoint.push_back({move.Item1, NoCell});
        co_await me->RequestEatPuzzle(true);
    } else {
        rules.TargetPoint = move.Item2;
        co_await me->Mec_MoveListPuzzle(move.Item1, move.Item2, true);
        co_await engine::WaitForSeconds(kAutoPlayAfterSwap);
    }
    me = self.get();
    if (!me) co_return;
    engine::log::info("Call Auto Puzzle ", move.Item1.ToString(), " - ", move.Item2.ToString());
    // Released only once the move has run to its end, which lets the next step start. Swiping
    // isn't opened here; of the paths in this routine, only the one without a move does that.
    me->isShouldBreak = false;
}

}  // namespace PuzzleGamePlay
