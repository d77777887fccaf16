/*
 * Applies a queue of status-effect changes to a fighter's model, skeleton and status bar. A drain
 * takes changes from the front of propEffects, looks up each definition and hands it to the hard,
 * soft or clearing path; a hard effect with idle status NO makes it wait until the fighter is
 * ready before freezing the skeleton. What is held lives in effect_hard and effect_softs, with the
 * created objects kept separately in heObj and seObjs, so the removal paths update both sides. The
 * immortal blink runs as its own routine and stops when it sees isImmortal cleared.
 */
#include "battle/A_HeroEffects.h"

#include <algorithm>

#include "battle/C_Effect.h"
#include "battle/I_StatusBar.h"
#include "data/C_Params.h"
#include "data/QuickFunction.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "shell/C_TimeScaleSpineAnim.h"
#include "shell/GameManager.h"

namespace {

constexpr float kFreezePoll = 0.01f;  // game seconds, not divided by the battle speed
constexpr engine::SkeletonColor kWhite{};

// Returns a pointer into C_Params::Effect, and held effects keep it, so that table must not drop
// entries while a fighter holds an effect. An unknown id gives null.
const M_Effect* definitionOf(const std::string& id) {
    const auto found = C_Params::Effect.find(id);
    return found == C_Params::Effect.end() ? nullptr : &found->second;
}

/// The template folder + key when the key is one plain name and the template exists.
const engine::Template* effectTemplate(std::string_view folder, const std::string& key) {
    const std::optional<std::string> path = QuickFunction::pathWithId(folder, key);
    if (!path || !engine::Templates::has(*path)) return nullptr;
    return QuickFunction::getAssetPref(*path);
}

void destroyObject(engine::ObjRef<engine::GameObject>& object) {
    if (engine::GameObject* target = object.get()) engine::Destroy(target);
    object = {};
}

bool contains(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

/// Clears the draining flag however the drain ends (finished, killed, or its owner gone).
struct DrainGuard {
    // The flag is a member of the owner, so the destructor may write it only while the owner still
    // exists.
    engine::ObjRef<A_HeroEffects> owner;
    bool* flag;
    ~DrainGuard() {
        if (owner.get()) *flag = false;
    }
};

}  // namespace

engine::Routine A_HeroEffects::_ChangeEffect() {
    return drain(engine::ObjRef<A_HeroEffects>(this));
}

// Static and given an ObjRef, so the routine can outlive the fighter: after a poll wait it fetches
// the pointer again and ends when that is null.
engine::Routine A_HeroEffects::drain(engine::ObjRef<A_HeroEffects> self) {
    A_HeroEffects* fighter = self.get();
    if (!fighter) co_return;
    if (fighter->draining_) {
        // The running drain takes this request's changes too: wait for it to finish.
        co_await engine::WaitWhile([self] {
            const A_HeroEffects* running = self.get();
            return running && running->draining_;
        });
        co_return;
    }
    fighter->draining_ = true;
    const DrainGuard guard{self, &fighter->draining_};
    while ((fighter = self.get()) && !fighter->propEffects.empty()) {
        // Copied, because PushChangeEffect may grow the vector during the wait below and move its
        // elements.
        const M_Prop change = fighter->propEffects.front();
        if (fighter->applyChange(change)) {
            while ((fighter = self.get()) && !fighter->readyToFreeze())
                co_await engine::WaitForSeconds(kFreezePoll);
            if (!fighter) co_return;
            // A clearing or revive during the wait leaves nothing to freeze for.
            if (fighter->holdsFreezingEffect()) fighter->setFrozen(true);
        }
        // Removed only after it is done; pushes go to the back, so the front is still this change.
        fighter->propEffects.erase(fighter->propEffects.begin());
    }
}

bool A_HeroEffects::applyChange(const M_Prop& change) {
    const M_Effect* effect = definitionOf(change.id_effect);
    if (!effect) {
        engine::log::error("status effect: unknown effect ", change.id_effect, "; change skipped");
        return false;
    }
    switch (effect->effectCategory) {
        case C_Enum::EffectCategory::HARD:
            if (change.apply) return applyHard(*effect, change.rs_effect);
            removeHard(*effect);
            return false;
        case C_Enum::EffectCategory::SOFT:
            if (change.apply)
                applySoft(*effect, change.rs_effect);
            else
                removeSoft(change.rs_effect);
            return false;
        case C_Enum::EffectCategory::OTHER:
            // The clearing effects act when applied and are not stored, so their removal has
            // nothing to undo.
            if (!change.apply) return false;
            if (effect->id == "SE050")
                clearAll();
            else if (effect->id == "SE051")
                clearHarmful();
            else
                engine::log::warn("status effect: ", effect->id, " has no clearing action");
            return false;
    }
    return false;
}

// Stores the new effect over the old one and swaps its object. A status other than NO lifts a
// freeze at once. For NO the result is true when the skeleton still runs; if it is already stopped
// by an earlier effect, it stays stopped and the drain goes on without waiting.
bool A_HeroEffects::applyHard(const M_Effect& effect, const std::string& key) {
    effect_hard = HeldEffect{&effect, key};
    AddHardEffect(key);
    if (effect.idleStatus != C_Enum::IdleStatus::NO) {
        setFrozen(false);
        return false;
    }
    return !frozen();
}

void A_HeroEffects::AddHardEffect(const std::string& rs_effect) {
    destroyObject(heObj);
    const engine::Template* source = effectTemplate("Prefabs/HardEffect", rs_effect);
    if (!source) source = effectTemplate("Prefabs/HardEffect", "SE001");
    // Without a template the effect is still held, but has no object, so SkillForbiddenBy does not
    // count it.
    if (!source) return;
    if (engine::GameObject* object = engine::Instantiate(source, transform())) {
        if (onRightSide())
            if (C_Effect* facing = object->getComponent<C_Effect>()) facing->NoScale();
        object->setActive(true);
        heObj = object;
    }
}

void A_HeroEffects::removeHard(const M_Effect& effect) {
    if (!effect_hard) {
        engine::log::warn("status effect: ", effect.id, " removed but no hard effect held");
        return;
    }
    if (effect_hard->definition->idleStatus == C_Enum::IdleStatus::NO) setFrozen(false);
    if (effect_hard->definition->id != effect.id) {
        engine::log::warn("status effect: ", effect.id, " removed but ",
                          effect_hard->definition->id, " is held");
        return;
    }
    dropHardEffect();
}

void A_HeroEffects::dropHardEffect() {
    destroyObject(heObj);
    effect_hard.reset();
}

// A key already held is refreshed and keeps its stored definition; a new key is shown by its
// display kind and then recorded.
void A_HeroEffects::applySoft(const M_Effect& effect, const std::string& key) {
    I_StatusBar* bar = statusBar();
    if (effect_softs.contains(key)) {
        if (effect.effectDisplay == C_Enum::EffectDisplay::ICON && bar) {
            bar->RemoveEffect(key);
            bar->AddEffect(key);
        }
        const auto shown = seObjs.find(key);
        if (engine::GameObject* object = shown == seObjs.end() ? nullptr : shown->second.get()) {
            object->setActive(false);
            object->setActive(true);
        }
        return;
    }
    switch (effect.effectDisplay) {
        case C_Enum::EffectDisplay::ICON:
            if (bar) bar->AddEffect(key);
            break;
        case C_Enum::EffectDisplay::HERO:
            if (!seObjs.contains(key)) {
                engine::ObjRef<engine::GameObject> made;
                const engine::Template* source = effectTemplate("Prefabs/SoftEffect", key);
                if (engine::GameObject* parent = bar ? bar->statusParent() : nullptr;
                    source && parent)
                    made = engine::Instantiate(source, parent->transform());
                seObjs.emplace(key, made);
            }
            break;
        case C_Enum::EffectDisplay::IMMORTAL:
            if (bar) bar->IMMORTAL(true);
            if (!isImmortal) {
                isImmortal = true;
                // stopImmortal only clears the flag, so an earlier blink may still be inside its
                // wait; without the kill it would wake, find the flag set again and run beside the
                // new one.
                blink_.kill();
                blink_ = StartCoroutine(_Immortal());
            }
            break;
        case C_Enum::EffectDisplay::NONE:
            break;
    }
    effect_softs.emplace(key, &effect);
}

void A_HeroEffects::removeSoft(const std::string& key) {
    const auto held = effect_softs.find(key);
    if (held == effect_softs.end()) {
        engine::log::warn("status effect: ", key, " removed but not held");
        return;
    }
    // The display kind comes from the stored definition, since the change hands over just the key.
    switch (held->second->effectDisplay) {
        case C_Enum::EffectDisplay::ICON:
            if (I_StatusBar* bar = statusBar()) bar->RemoveEffect(key);
            break;
        case C_Enum::EffectDisplay::HERO:
            dropSoftKey(key);
            break;
        case C_Enum::EffectDisplay::IMMORTAL:
            stopImmortal();
            break;
        case C_Enum::EffectDisplay::NONE:
            break;
    }
    effect_softs.erase(held);
}

// Does nothing for a key without an entry, which lets clearHarmful call it whatever the effect's
// display kind.
void A_HeroEffects::dropSoftKey(const std::string& key) {
    const auto shown = seObjs.find(key);
    if (shown == seObjs.end()) return;
    destroyObject(shown->second);
    seObjs.erase(shown);
}

// Empties the bar in one call instead of removing icons key by key; the model's colour returns
// when the blink next wakes.
void A_HeroEffects::clearSoftEffects() {
    if (I_StatusBar* bar = statusBar()) bar->RemoveAllEffect();
    effect_softs.clear();
    for (auto& [key, object] : seObjs) destroyObject(object);
    seObjs.clear();
    if (isImmortal) stopImmortal();
}

void A_HeroEffects::clearAll() {
    setFrozen(false);
    dropHardEffect();
    clearSoftEffects();
}

void A_HeroEffects::clearHarmful() {
    if (effect_hard) {
        if (effect_hard->definition->idleStatus == C_Enum::IdleStatus::NO) setFrozen(false);
        if (effect_hard->definition->effectType == C_Enum::EffectType::HARM) dropHardEffect();
    }
    I_StatusBar* bar = statusBar();
    for (auto held = effect_softs.begin(); held != effect_softs.end();) {
        if (held->second->effectType != C_Enum::EffectType::HARM) {
            ++held;
            continue;
        }
        if (held->second->effectDisplay == C_Enum::EffectDisplay::ICON && bar)
            bar->RemoveEffect(held->first);
        // Must come before the erase, which destroys the key that held->first refers to; the erase
        // then returns the next entry to look at.
        dropSoftKey(held->first);
        held = effect_softs.erase(held);
    }
}

void A_HeroEffects::ReviveClearEffects() {
    if (effect_hard && effect_hard->definition->idleStatus == C_Enum::IdleStatus::NO)
        setFrozen(false);
    dropHardEffect();
    clearSoftEffects();
}

void A_HeroEffects::HideHardEffect() {
    if (engine::GameObject* object = heObj.get()) object->setActive(false);
}

void A_HeroEffects::stopImmortal() {
    isImmortal = false;
    if (I_StatusBar* bar = statusBar()) bar->IMMORTAL(false);
}

engine::Routine A_HeroEffects::_Immortal() {
    return blink(engine::ObjRef<A_HeroEffects>(this));
}

// Alternates the immortal colour and white, one step per wait. The routine itself restores white
// once the flag is cleared, so whoever stops the immortality need not touch the skeleton.
engine::Routine A_HeroEffects::blink(engine::ObjRef<A_HeroEffects> self) {
    bool colourPhase = true;
    while (true) {
        A_HeroEffects* fighter = self.get();
        engine::SkeletonAnimation* model = fighter ? fighter->skeleton() : nullptr;
        if (!fighter || !fighter->isImmortal) {
            if (model) model->setColor(kWhite);
            co_return;
        }
        if (model) model->setColor(colourPhase ? fighter->colorImmortal : kWhite);
        colourPhase = !colourPhase;
        const float speed = GameManager::instance ? GameManager::instance->myTimeScale : 1.0f;
        // Turns frames into seconds: 8 frames at a battle speed of 2 with a frame time of 0.02
        // wait 8 / 2 * 0.02 = 0.08 seconds.
        co_await engine::WaitForSeconds(fighter->timeImmortal / speed * engine::Time::deltaTime());
    }
}

std::optional<std::string> A_HeroEffects::SkillForbiddenBy() const {
    // The hard effect counts while its object exists, hidden or not, and is checked before the
    // soft ones; those are scanned in key order and the first match gives the text.
    if (effect_hard && heObj.get() && contains(arrHEnotUtil, effect_hard->key))
        return "Hard effect: " + effect_hard->definition->name;
    for (const auto& [key, effect] : effect_softs)
        if (contains(arrSEnotUtil, key)) return "Soft effect: " + effect->name;
    return std::nullopt;
}

void A_HeroEffects::setFrozen(bool isFrozen) {
    if (C_TimeScaleSpineAnim* speed = skeletonSpeed()) speed->isStop = isFrozen;
}

bool A_HeroEffects::holdsFreezingEffect() const {
    return effect_hard && effect_hard->definition->idleStatus == C_Enum::IdleStatus::NO;
}

// The skeleton's isStop is the one record of the freeze; without a speed component this is false
// and setFrozen does nothing.
bool A_HeroEffects::frozen() {
    const C_TimeScaleSpineAnim* speed = skeletonSpeed();
    return speed && speed->isStop;
}

void A_HeroEffects::OnDestroy() {
    blink_.kill();
}
