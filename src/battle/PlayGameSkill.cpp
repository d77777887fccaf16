// Playing one skill: its child actions are sorted out onto the fighters they name before the
// actor's animation plays, shields go up, and what is left is played by a child loop.
#include <algorithm>

#include "battle/FightingHooks.h"
#include "battle/I_HeroControl.h"
#include "battle/I_SageControl.h"
#include "battle/PlayGame.h"
#include "platform/core/Log.h"

namespace {

constexpr float kIdlePollSeconds = 0.1f;

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void logOnly(const M_Action& child, const char* why) {
    ENGINE_LOG_DEV("action ", static_cast<std::int32_t>(child.id), " of ", child.actor, ": ", why);
}

}  // namespace

bool PlayGame::pushChange(const M_Action& child, const ViewRef& view, bool withDie) {
    I_HeroControl* fighter = hero(view);
    switch (child.id) {
        case idAction::APPLY_EFFECT:
        case idAction::REMOVED_EFFECT:
            if (fighter)
                fighter->PushChangeEffect(child.prop);
            else
                logOnly(child, "effect on a fighter without effects");
            return true;
        case idAction::HEALTH_CHANGE:
            if (fighter)
                fighter->PushChangeHp(child.prop);
            else
                logOnly(child, "health of a fighter without health");
            return true;
        case idAction::ARMOR_CHANGE:
            if (fighter)
                fighter->PushChangeAm(child.prop);
            else
                logOnly(child, "armor of a fighter without armor");
            return true;
        case idAction::ENERGY_CHANGE:
            if (I_Control* any = control(view))
                any->PushChangeEp(child.prop);
            else
                logOnly(child, "energy of no fighter");
            return true;
        case idAction::DIE:
            if (!withDie) return false;
            if (fighter) fighter->isDie = true;
            return true;
        default:
            return false;
    }
}

void PlayGame::applyQueued(const ViewRef& view) {
    if (I_HeroControl* fighter = hero(view)) {
        fighter->ChangeHp();
        fighter->ChangeEp();
        fighter->ChangeAm();
        // Starting a routine allocates its frame: none when nothing is queued.
        if (instance && fighter->hasEffectChanges())
            instance->startRoutine(fighter->_ChangeEffect());
    } else if (I_Control* any = control(view)) {
        any->ChangeEp();
    }
}

void PlayGame::putView(std::vector<ViewRef>& views, const std::string& actorId) {
    const auto entry = Objs.find(actorId);
    if (entry == Objs.end() || !entry->second) return;
    const auto same = std::find(views.begin(), views.end(), entry->second);
    if (same == views.end()) views.push_back(entry->second);
}

bool PlayGame::CheckIsSkill(const M_Action& child, const ActionList& children) {
    const auto skillOfSameActor = [&](const ActionPtr& other) {
        return other->id == idAction::SKILLING && other->actor == child.actor;
    };
    return std::any_of(children.begin(), children.end(), skillOfSameActor) ||
           std::any_of(child.actions.begin(), child.actions.end(), skillOfSameActor);
}

void PlayGame::FindIdTank(const ActionList& children) {
    for (const ActionPtr& child : children)
        if (child->id == idAction::TANK) idTanks.push_back(child->actor);
}

void PlayGame::FindActionOfTarget(ActionList& children, ActionList& list) {
    for (std::size_t i = 0; i < children.size();) {
        const ActionPtr child = children[i];
        const bool isTarget = contains(idTargets, child->actor);
        const bool isBuff = contains(idTargetBuffs, child->actor);
        if (!isTarget && !isBuff) {
            ++i;
            continue;
        }
        const auto entry = Objs.find(child->actor);
        const ViewRef target = entry == Objs.end() ? ViewRef{} : entry->second;
        I_HeroControl* fighter = hero(target);
        bool removed = true;
        switch (child->id) {
            case idAction::BEATEN:
                if (fighter) fighter->isHit = true;
                // The counter-attack is played right after this skill.
                list.insert(list.begin() + std::min<std::ptrdiff_t>(1, std::ssize(list)),
                            child->actions.begin(), child->actions.end());
                break;
            case idAction::DODGE:
                if (fighter) fighter->isHit = false;
                break;
            case idAction::DIE:
                removed = !CheckIsSkill(*child, children);
                if (removed && fighter) fighter->isDie = true;
                break;
            case idAction::RETURN:
                if (fighter)
                    fighter->Return(child->prop);
                else
                    logOnly(*child, "revival of a fighter that cannot die");
                break;
            default:
                removed = pushChange(*child, target, false);
                break;
        }
        if (fighter && isBuff) putView(targetBuffs, child->actor);
        if (fighter && isTarget) putView(targets, child->actor);
        if (removed) {
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            ++countPlay;
        } else {
            ++i;
        }
    }
}

void PlayGame::FindActionOfDFTarget(ActionList& children) {
    for (std::size_t i = 0; i < children.size();) {
        const ActionPtr child = children[i];
        if (contains(idTargets, child->actor) || contains(idTargetBuffs, child->actor) ||
            contains(idTanks, child->actor)) {
            ++i;
            continue;
        }
        const auto entry = Objs.find(child->actor);
        const ViewRef other = entry == Objs.end() ? ViewRef{} : entry->second;
        const bool keptDie = child->id == idAction::DIE && CheckIsSkill(*child, children);
        const bool removed = !keptDie && pushChange(*child, other, true);
        putView(dfTargets, child->actor);
        if (removed) {
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            ++countPlay;
        } else {
            ++i;
        }
    }
}

void PlayGame::FindActionOfActor(const std::string& actorId, ActionList& children) {
    const auto entry = Objs.find(actorId);
    const ViewRef actor = entry == Objs.end() ? ViewRef{} : entry->second;
    for (std::size_t i = 0; i < children.size();) {
        if (children[i]->actor == actorId && pushChange(*children[i], actor, true)) {
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            ++countPlay;
        } else {
            ++i;
        }
    }
}

void PlayGame::FindActionOfTank(const std::string& actorId, ActionList& children) {
    FindActionOfActor(actorId, children);
}

void PlayGame::FindActionOther(const ActionList& children) const {
    for (const ActionPtr& child : children) logOnly(*child, "left for the child loop");
}

engine::Routine PlayGame::_TANKED(ActionPtr skill) {
    ActionList& children = skill->actions;
    for (std::size_t i = 0; i < children.size();) {
        if (children[i]->id != idAction::TANK) {
            ++i;
            continue;
        }
        const ActionPtr tank = children[i];
        tankeds[tank->prop.par9d0] = tank->actor;
        const auto entry = Objs.find(tank->actor);
        const ViewRef shielder = entry == Objs.end() ? ViewRef{} : entry->second;
        FindActionOfTank(tank->actor, tank->actions);
        FindActionOfDFTarget(tank->actions);
        if (!idle(shielder)) co_await _WaitIdle(shielder);
        if (I_HeroControl* fighter = hero(shielder)) fighter->Tanked();
        const auto index = static_cast<std::size_t>(
            std::find(children.begin(), children.end(), tank) - children.begin());
        RemoveAt(children, index);
        ++countPlay;
        i = index;
    }
}

// An animation without a hit for its skill (a basic attack of a kind that has none, a kind
// played by another kind's template) would hold playback for ever; once its actor is idle
// again, the hits it left land at once. Every kind's basic attack is such an animation, so
// this is the usual road, not a fault: a warning, not an error.
engine::Routine PlayGame::_LandMissedHits(std::uint32_t skill, ViewRef actorView) {
    // The actor starts its animation in its own next frame.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    for (float waited = 0; !idle(actorView) && waited < kMissedHitsLongestWait;
         waited += kIdlePollSeconds)
        co_await engine::WaitForSeconds(kIdlePollSeconds);
    co_await engine::WaitForSeconds(kMissedHitsGrace);
    if (stopped() || skill != skillsStarted || (Beaten == 0 && Buffed == 0)) co_return;
    engine::log::warn("a skill's animation left ", Beaten, " hits and ", Buffed,
                      " buffs unplayed; they land now");
    // Copies: a reaction may change the lists.
    const std::vector<ViewRef> hits = targets;
    const std::vector<ViewRef> buffs = targetBuffs;
    for (const ViewRef& target : hits)
        if (I_HeroControl* fighter = hero(target); fighter && Beaten > 0)
            fighter->_Beaten(false, false);
    for (const ViewRef& target : buffs)
        if (I_HeroControl* fighter = hero(target); fighter && Buffed > 0)
            fighter->_Beaten(true, false);
    // Targets gone since the skill began can never land theirs.
    Beaten = Buffed = 0;
}

engine::Routine PlayGame::_SKILLING(std::string actorId, ActionPtr node, ViewRef actorView,
                                    std::shared_ptr<ActionList> list) {
    const M_Prop& prop = node->prop;
    ActionList& children = node->actions;
    idTargets = prop.par0d1;
    idTargetBuffs = prop.par0d3;
    targets.clear();
    targetBuffs.clear();
    dfTargets.clear();
    idTanks.clear();
    FindIdTank(children);
    tankeds.clear();
    shields.clear();
    FindActionOfTarget(children, *list);
    // Only targets met among the children land a hit; an id the server names without a child
    // would hold every later action.
    Beaten = static_cast<std::int32_t>(targets.size());
    Buffed = static_cast<std::int32_t>(targetBuffs.size());
    if (Beaten != static_cast<std::int32_t>(idTargets.size()) ||
        Buffed != static_cast<std::int32_t>(idTargetBuffs.size()))
        engine::log::warn("skill of ", actorId, " names ", idTargets.size(), " targets and ",
                          idTargetBuffs.size(), " buff targets but reaches ", Beaten, " and ",
                          Buffed);
    FindActionOfDFTarget(children);
    FindActionOfActor(actorId, children);

    I_HeroControl* actorHero = hero(actorView);
    const engine::ParamValue animation =
        actorHero ? engine::ParamValue(prop.heroAnimation()) : prop.par0d0;
    if (targets.empty() && !prop.par0d2 && targetBuffs.empty()) {
        const engine::ParamArray* board = prop.pard04.tryGetArray("nonElement");
        if (board && !board->empty()) {
            if (I_Control* actor = control(actorView))
                actor->Play(animation, prop.par0d2, true, &prop.pard04);
        }
    } else {
        if (!idle(actorView)) co_await _WaitIdle(actorView);
        if (I_Control* actor = control(actorView))
            actor->Play(animation, prop.par0d2, true, nullptr);
        startRoutine(_LandMissedHits(++skillsStarted, actorView));
        if (!idTanks.empty()) co_await _TANKED(node);
        // A sage's active skill acts on the board itself, which stays shown.
        I_SageControl* sagePanel = sage(actorView);
        const bool boardSkill = sagePanel && sagePanel->CheckSkill(prop.par0d0);
        if (!boardSkill && FightingHooks::ask(FightingHooks::boardShown) &&
            !FightingHooks::ask(FightingHooks::boardPlaying)) {
            if (FightingHooks::showBoard) FightingHooks::showBoard(false);
            isCallBoardPz = true;
        }
    }

    applyQueued(actorView);
    if (I_HeroControl* actor = hero(actorView); actor && actor->isDie) {
        if (!idle(actorView)) co_await _WaitIdle(actorView);
        if (I_HeroControl* dying = hero(actorView))
            dying->Play(engine::ParamValue(std::int32_t{6}), false, true, nullptr);
    }
    for (const ViewRef& other : dfTargets) {
        applyQueued(other);
        if (I_HeroControl* fighter = hero(other); fighter && fighter->isDie)
            fighter->Play(engine::ParamValue(std::int32_t{6}), false, true, nullptr);
    }
    FindActionOther(children);
    if (!children.empty()) startRoutine(_Play(std::shared_ptr<ActionList>(node, &node->actions)));
}
