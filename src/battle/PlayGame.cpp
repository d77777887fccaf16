#include "battle/PlayGame.h"

#include <algorithm>

#include "battle/C_HeroStandIn.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/I_HeroControl.h"
#include "battle/I_SageControl.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "heroes/M_Sage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "shell/C_BtnScaleTime.h"
#include "shell/GameManager.h"

PlayGame* PlayGame::instance = nullptr;
std::function<void(engine::GameObject&, engine::Vec3, engine::Vec3)> PlayGame::initCandy;

namespace {

constexpr float kPollSeconds = 0.01f;
constexpr float kGateSeconds = 0.1f;
constexpr float kInitSettleSeconds = 0.35f;
constexpr float kVersusEndSeconds = 1.75f;
constexpr float kDefaultTimeScale = C_BtnScaleTime::kNormalSpeed;

C_Enum::ETeamType battleKind() {
    return GameManager::instance ? static_cast<C_Enum::ETeamType>(GameManager::instance->typeBattle)
                                 : static_cast<C_Enum::ETeamType>(-1);
}

C_Enum::ID_DarkGate darkGate() {
    return GameManager::instance ? GameManager::instance->id_DG : C_Enum::ID_DarkGate::None;
}

void destroyChildren(const PlayGame::Anchors& anchors) {
    for (const auto& anchor : anchors) {
        engine::GameObject* object = anchor.get();
        if (!object) continue;
        for (engine::Transform* child : object->transform()->children())
            engine::Destroy(child->gameObject());
    }
}

}  // namespace

// ----- lookups ---------------------------------------------------------------------------

I_Control* PlayGame::control(const ViewRef& ref) {
    engine::Behaviour* behaviour = ref.get();
    return behaviour ? dynamic_cast<I_Control*>(behaviour) : nullptr;
}

I_HeroControl* PlayGame::hero(const ViewRef& ref) {
    engine::Behaviour* behaviour = ref.get();
    return behaviour ? dynamic_cast<I_HeroControl*>(behaviour) : nullptr;
}

I_SageControl* PlayGame::sage(const ViewRef& ref) {
    engine::Behaviour* behaviour = ref.get();
    return behaviour ? dynamic_cast<I_SageControl*>(behaviour) : nullptr;
}

I_Control* PlayGame::view(std::string_view actorId) const {
    const auto found = Objs.find(actorId);
    return found == Objs.end() ? nullptr : control(found->second);
}

I_HeroControl* PlayGame::heroView(std::string_view actorId) const {
    const auto found = Objs.find(actorId);
    return found == Objs.end() ? nullptr : hero(found->second);
}

bool PlayGame::playedToEnd() const {
    return FightingHandle::isEndGame && countActions == countEndGame;
}

bool PlayGame::stopped() const {
    return !FightingHooks::ask(FightingHooks::screenExists) ||
           FightingHooks::ask(FightingHooks::isFlee);
}

// ----- lifecycle and set-up --------------------------------------------------------------

void PlayGame::Awake() {
    if (!instance) instance = this;
}

void PlayGame::OnEnable() {
    SetUpScene();
}

void PlayGame::OnDisable() {
    preUpdate.pause();
    update.pause();
    if (GameManager* manager = GameManager::instance) {
        manager->myTimeScale = kDefaultTimeScale;
        manager->isScaleTime = false;
    }
}

void PlayGame::OnDestroy() {
    preUpdate.kill();
    update.kill();
    if (GameManager::instance) GameManager::instance->myTimeScale = 1.0f;
    if (instance == this) instance = nullptr;
}

void PlayGame::SetUpScene() {
    for (const ViewRef* view : {&sageLObj, &sageRObj, &celLObj, &celRObj})
        if (I_SageControl* panel = sage(*view)) panel->Clear();
    targets.clear();
    targetBuffs.clear();
    dfTargets.clear();
    idTargets.clear();
    idTargetBuffs.clear();
    tankeds.clear();
    shields.clear();
    idTanks.clear();
    Objs.clear();
    dicElmHero.clear();
    queueActions.clear();
    Beaten = Buffed = check = countActions = countEndGame = countPlay = sumPlay = 0;
    sfsEndGame.reset();
    getAction = isPlay = isEmpty = isCallBoardPz = false;
    turn = true;
    for (const Anchors* anchors : {&posL, &posR, &posRDR, &posREN, &posRMT})
        destroyChildren(*anchors);
    ResetExtras();

    preUpdate.kill();
    update.kill();
    preUpdate = startRoutine(_preUpdate());
    const engine::ObjRef<PlayGame> self(this);
    update = engine::scheduler().start(_Update(), engine::Segment::SlowUpdate,
                                       [self] { return self.alive(); });

    if (GameManager* manager = GameManager::instance) {
        manager->myTimeScale = CacheManager::Get<float>("myTimeScale", kDefaultTimeScale);
        manager->isScaleTime = CacheManager::Get<bool>("isScaleTime", false);
        if (C_BtnScaleTime* button = btnTimeScale.get()) button->set(manager->isScaleTime);
    }
}

engine::RoutineHandle PlayGame::startRoutine(engine::Routine routine) {
    const engine::ObjRef<PlayGame> self(this);
    return engine::scheduler().start(std::move(routine), engine::Segment::Update,
                                     [self] { return self.alive(); });
}

// ----- received from the turn-packet reader ----------------------------------------------

void PlayGame::RecTeam(Team teamL, Team teamR) {
    startRoutine(_Init(std::move(teamL), std::move(teamR)));
}

void PlayGame::recSageView(const ViewRef& view, const M_Sage* record) {
    if (!record) return;
    I_SageControl* panel = sage(view);
    DATA_FAIL_IF_VOID(!panel, "no sage view for ", record->actor_id);
    panel->set(*record);
    Objs[record->actor_id] = view;
}

void PlayGame::RecSage(const M_Sage* sageL, const M_Sage* sageR) {
    recSageView(sageLObj, sageL);
    recSageView(sageRObj, sageR);
}

void PlayGame::RecCel(const M_Sage* celL, const M_Sage* celR) {
    recSageView(celLObj, celL);
    recSageView(celRObj, celR);
}

void PlayGame::RecFightting(ActionList actions, ActionList befores, bool isCheckEmpty) {
    const bool nothing = actions.empty() && befores.empty();
    if (actions.empty())
        ++countActions;
    else
        queueActions.push_back(std::make_shared<ActionList>(std::move(actions)));
    if (!befores.empty()) {
        queueActions.push_back(std::make_shared<ActionList>(std::move(befores)));
        ++countEndGame;
    }
    if (isCheckEmpty) isEmpty = nothing;
}

void PlayGame::RecEndGame(const engine::ParamObject* end) {
    ++countEndGame;
    if (end) sfsEndGame = *end;
}

void PlayGame::RecWillFight(std::vector<std::string> ids) {
    wFarr = std::move(ids);
}

// ----- element groups --------------------------------------------------------------------

void PlayGame::AddElmhero(const M_Character& fighter, engine::Vec3 position) {
    dicElmHero[std::to_string(fighter.team) + fighter.element].push_back(
        M_ElmHero(fighter.actor_id, position.x, position.y, position.z));
}

void PlayGame::RemoveElmHero(const M_Character& fighter) {
    const auto group = dicElmHero.find(std::to_string(fighter.team) + fighter.element);
    if (group == dicElmHero.end()) return;
    auto& entries = group->second;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const M_ElmHero& entry) {
        return entry.hero == fighter.actor_id;
    });
    if (found != entries.end()) entries.erase(found);
}

// ----- readiness and the loops -----------------------------------------------------------

void PlayGame::ChangeTurn() {
    check = 0;
    const engine::GameObject* field = positionHero.get();
    bool ready = field && field->activeInHierarchy();
    for (auto entry = Objs.begin(); ready && entry != Objs.end(); ++entry) {
        I_Control* fighter = control(entry->second);
        ready = fighter && fighter->IsPlay();
        check += ready;
    }
    turn = ready;
}

engine::Routine PlayGame::_preUpdate() {
    while (true) {
        ChangeTurn();
        co_await engine::NextFrame();
    }
}

engine::Routine PlayGame::_Update() {
    while (true) {
        if (!queueActions.empty() && isPlay) {
            isPlay = false;
            std::shared_ptr<ActionList> list = std::move(queueActions.front());
            queueActions.pop_front();
            ++countActions;
            startRoutine(_Play(std::move(list)));
        }
        if (isEmpty && isPlay && FightingHooks::ask(FightingHooks::screenExists) &&
            FightingHooks::ask(FightingHooks::isRunActions) &&
            !FightingHooks::ask(FightingHooks::boardPlaying)) {
            runNextTurn();
            isEmpty = false;
        }
        co_await engine::NextFrame();
    }
}

// ----- fighters --------------------------------------------------------------------------

engine::Routine PlayGame::_Init(Team teamL, Team teamR) {
    startRoutine(_InitTeam(std::move(teamL), posL));
    const Anchors* enemyAnchors = &posR;
    if (battleKind() == C_Enum::ETeamType::DARK_GATE) {
        if (darkGate() == C_Enum::ID_DarkGate::DarkRealm) enemyAnchors = &posRDR;
        if (darkGate() == C_Enum::ID_DarkGate::EndlessNight) enemyAnchors = &posREN;
    } else if (battleKind() == C_Enum::ETeamType::MONTER_HUNT) {
        enemyAnchors = &posRMT;
    }
    startRoutine(_InitTeam(std::move(teamR), *enemyAnchors));
    co_await engine::WaitForSeconds(kInitSettleSeconds);
    if (FightingHooks::endVS)
        FightingHooks::endVS();
    else
        startRoutine(_EndVS());
}

engine::Routine PlayGame::_EndVS() {
    // Without a versus intro the fight starts as the intro's end would start it.
    co_await engine::WaitForSeconds(kVersusEndSeconds);
    isPlay = true;
}

engine::Routine PlayGame::_InitTeam(Team fighters, Anchors anchors) {
    for (std::size_t i = 0; i < anchors.size() && i < fighters.size(); ++i) {
        M_Character* fighter = fighters[i].get();
        if (fighter) {
            fighter->idx = static_cast<std::int32_t>(i);
            engine::GameObject* anchor = anchors[i].get();
            if (fighter->isEx && anchor) {
                I_HeroControl* view = createFighter(*fighter, *anchor);
                Objs[fighter->actor_id] = ViewRef(dynamic_cast<engine::Behaviour*>(view));
                AddElmhero(*fighter, view->GetPosElement());
            }
        }
        co_await engine::NextFrame();
    }
}

I_HeroControl* PlayGame::createFighter(const M_Character& fighter, engine::GameObject& anchor) {
    const engine::Template* source = nullptr;
    if (const auto path = QuickFunction::pathWithId("Prefabs/Hero", fighter.id))
        source = QuickFunction::getAssetPref(*path);
    if (!source) source = QuickFunction::getAssetPref(kFallbackHero);
    engine::GameObject* made = source ? engine::Instantiate(source, anchor.transform()) : nullptr;
    I_HeroControl* view = made ? made->getComponent<I_HeroControl>() : nullptr;
    if (!view) {
        // A slot without a view would hold every turn; a bare stand-in lets the fight go on.
        engine::log::error("fighter ", fighter.actor_id, " (", fighter.id,
                           ") has no hero template; a stand-in takes its place");
        if (made) engine::Destroy(made);
        engine::GameObject* bare = engine::GameObject::create("HeroStandIn_" + fighter.actor_id);
        bare->transform()->setParent(anchor.transform(), false);
        view = bare->addComponent<C_HeroStandIn>();
    }
    view->SetCharater(fighter, true, true);
    return view;
}

// ----- playing a list --------------------------------------------------------------------

bool PlayGame::idle(const ViewRef& view) {
    I_HeroControl* fighter = hero(view);
    return !fighter || fighter->isAnim1();
}

engine::Routine PlayGame::_WaitIdle(engine::ObjRef<engine::Behaviour> view) {
    while (true) {
        I_HeroControl* fighter = hero(view);
        if (!fighter || fighter->isAnim1()) co_return;
        co_await engine::WaitForSeconds(kPollSeconds);
    }
}

engine::Routine PlayGame::_Play(std::shared_ptr<ActionList> list) {
    while (true) {
        if (stopped() || list->empty()) co_return;
        ChangeTurn();
        if (getAction || !FightingHooks::ask(FightingHooks::isRunActions) ||
            FightingHooks::ask(FightingHooks::boardPlaying) || Beaten != 0 || Buffed != 0 ||
            !turn) {
            co_await engine::WaitForSeconds(kGateSeconds);
            continue;
        }
        const ActionPtr node = list->front();
        getAction = true;
        const auto entry = Objs.find(node->actor);
        const ViewRef actorView = entry == Objs.end() ? ViewRef{} : entry->second;
        I_HeroControl* actorHero = hero(actorView);
        switch (node->id) {
            case idAction::SKILLING:
                startRoutine(_SKILLING(node->actor, node, actorView, list));
                break;
            case idAction::APPLY_EFFECT:
            case idAction::REMOVED_EFFECT:
                if (actorHero) {
                    actorHero->PushChangeEffect(node->prop);
                    startRoutine(actorHero->_ChangeEffect());
                }
                break;
            case idAction::DIE:
                if (actorHero) {
                    actorHero->isDie = true;
                    if (!idle(actorView)) co_await _WaitIdle(actorView);
                    if (I_HeroControl* dying = hero(actorView))
                        dying->Play(engine::ParamValue(std::int32_t{6}), false, true, nullptr);
                }
                break;
            case idAction::HEALTH_CHANGE:
                if (actorHero) {
                    actorHero->PushChangeHp(node->prop);
                    actorHero->ChangeHp();
                }
                break;
            case idAction::ENERGY_CHANGE:
                if (I_Control* fighter = control(actorView)) {
                    fighter->PushChangeEp(node->prop);
                    fighter->ChangeEp();
                }
                break;
            case idAction::ARMOR_CHANGE:
                if (actorHero) {
                    actorHero->PushChangeAm(node->prop);
                    actorHero->ChangeAm();
                }
                break;
            default:
                ENGINE_LOG_DEV("action ", static_cast<std::int32_t>(node->id), " of ", node->actor,
                               " at the top of a list is not played");
                break;
        }
        co_await engine::WaitForSeconds(kPollSeconds);
        if (node->id == idAction::SKILLING && !node->actions.empty()) {
            // The child loop of the skill plays them and runs the end handling.
            for (const ActionPtr& child : node->actions)
                ENGINE_LOG_DEV("action left under ", node->actor, ": ",
                               static_cast<std::int32_t>(child->id), " of ", child->actor);
        } else if (list->size() == 1 && list->front() == node) {
            // Children of any other kind have no loop to play them: they go with the node.
            startRoutine(_EndFight(node));
        }
        const auto at = std::find(list->begin(), list->end(), node);
        if (at != list->end()) RemoveAt(*list, static_cast<std::size_t>(at - list->begin()));
        ++countPlay;
        getAction = false;
        co_await engine::WaitForSeconds(kGateSeconds);
    }
}

void PlayGame::RemoveAt(ActionList& list, std::size_t index) {
    if (index >= list.size()) return;
    for (const ActionPtr& child : list[index]->actions)
        ENGINE_LOG_DEV("action dropped with its parent: ", static_cast<std::int32_t>(child->id),
                       " of ", child->actor);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

engine::Routine PlayGame::_EndFight(ActionPtr node) {
    if (stopped()) co_return;
    while (Beaten != 0 || Buffed != 0) co_await engine::NextFrame();
    if (node->id == idAction::SKILLING && node->prop.par0d1.empty() && node->prop.par0d3.empty()) {
        const auto entry = Objs.find(node->actor);
        if (entry != Objs.end() && !idle(entry->second)) co_await _WaitIdle(entry->second);
    }
    const std::int32_t tutorial = FightingHooks::tutorialFight ? FightingHooks::tutorialFight() : 0;
    if (playedToEnd() && FightingHooks::ask(FightingHooks::resultDispatchExists)) {
        if (tutorial != 0 && FightingHooks::tutorialFightEnd)
            FightingHooks::tutorialFightEnd(tutorial);
        const float speed =
            GameManager::instance ? GameManager::instance->myTimeScale : kDefaultTimeScale;
        co_await engine::WaitForSeconds(kResultDelay / speed);
        if (sfsEndGame && FightingHooks::setDataReward) FightingHooks::setDataReward(*sfsEndGame);
        if (FightingHooks::saveReplay) FightingHooks::saveReplay();
        isPlay = true;
        co_return;
    }
    const bool nothingWaits = queueActions.empty() || queueActions.front()->empty();
    if (nothingWaits && !FightingHandle::isEndGame) {
        if (FightingHooks::ask(FightingHooks::isChangeTurn)) {
            runNextTurn();
        } else {
            if (isCallBoardPz) co_await _ShowBoardAgain();
            if (tutorial != 0 && FightingHooks::tutorialTurnResumed)
                FightingHooks::tutorialTurnResumed(tutorial);
        }
    }
    isPlay = true;
}

engine::Routine PlayGame::_ShowBoardAgain() {
    // A single-precision counter, as the board's hide wait has always counted: 41 waits.
    float waited = 0.0f;
    while ((FightingHooks::ask(FightingHooks::boardShown) ||
            FightingHooks::ask(FightingHooks::boardPlaying)) &&
           waited < 0.4f) {
        co_await engine::WaitForSeconds(kPollSeconds);
        waited += kPollSeconds;
    }
    if (FightingHooks::showBoard) FightingHooks::showBoard(true);
}

// ----- the next turn ---------------------------------------------------------------------

void PlayGame::runNextTurn() {
    if (FightingHandle::initPz) {
        if (FightingHooks::changeTurnPuzzle) FightingHooks::changeTurnPuzzle();
    } else {
        FightingHandle::InitPz();
    }
    if (FightingHooks::setChangeTurn) FightingHooks::setChangeTurn(false);
    ResetSkill();
    ResetWF();
    ShowWF();
    ReturnManaAs();
}

void PlayGame::ResetSkill() {
    for (const auto& [actorId, ref] : Objs)
        if (I_HeroControl* fighter = hero(ref)) startRoutine(fighter->ResetSkill(0.0f));
}

void PlayGame::ReturnManaAs() {
    for (const auto& [actorId, ref] : Objs) {
        I_SageControl* panel = sage(ref);
        if (panel && panel->type() == C_Enum::CharacterType::Sage)
            panel->ChangeEpAs(kTurnSageEnergy, -1);
    }
}

void PlayGame::LateUpdate() {
    drawOverlay();
}
