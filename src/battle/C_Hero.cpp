/*
 * Drives one fighter's model, status panel and skill script. Play turns an animation number into a
 * raised flag, and frameLoop lowers it on its next pass, fires the animator trigger, starts the
 * effects and hands the number to the script. A hit or death asked for while the fighter is busy
 * waits in waitToPlay until isAnim1 reports rest. Taps enter through OnClick, which requests
 * either the hero skill or a target from PlayGame. record, filled by SetCharater, supplies the
 * team, energy and health values for all of this.
 */
#include "battle/C_Hero.h"

#include <array>
#include <cmath>

#include "battle/A_Hero.h"
#include "battle/C_UIHero.h"
#include "battle/FighterTap.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/PlayGame.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/C_TimeScaleSpineAnim.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"

// Optional: when it is set, frameLoop waits for its routine to finish before animation 5 is
// served.
std::function<engine::Routine(const M_Character&)> C_Hero::ultimateScreenEffect;
std::function<void(engine::GameObject&, engine::Transform&)> C_Hero::createFx;

namespace {

// Animation numbers run from 2 to 7 without a gap, and flag and kTriggers use the number minus 2
// as their index: 5 gives index 3, which is "anim5".
constexpr std::int32_t kFirstAnimation = 2;
constexpr std::int32_t kUltimate = 5;
constexpr std::int32_t kDeath = 6;
constexpr std::int32_t kHit = 7;
// Trigger names by animation number, built once so that serving a flag allocates nothing.
constexpr std::array<const char*, 6> kTriggers{"anim2", "anim3", "anim4",
                                               "anim5", "anim6", "anim7"};

bool tutorialStep(std::int32_t fight, std::int32_t step) {
    const TutorialManage* tutorial = TutorialManage::instance;
    return tutorial && FightingHooks::tutorialFight && FightingHooks::tutorialFight() == fight &&
           tutorial->currentIndex == step;
}

}  // namespace

// ----- lifecycle ---------------------------------------------------------------------------

void C_Hero::Awake() {
    takeParts();
}

// Fills only references that are still empty, so parts bound by a template are kept and a second
// call does no harm. Without an animator the renderers cannot be looked up.
void C_Hero::takeParts() {
    if (!ctl.get()) ctl = gameObject()->getComponent<A_Hero>();
    engine::Animator* animator = anim.get();
    if (!animator) return;
    if (!sa.get()) sa = animator->gameObject()->getComponent<engine::SkeletonAnimation>();
    if (!mr.get()) mr = animator->gameObject()->getComponent<engine::SpriteRenderer>();
}

void C_Hero::Start() {
    takeParts();  // a template may bind the model after creation
    if (C_UIHero* panel = UIHero.get()) {
        refreshPanelTargets();
        panel->TestHP(record.current_hp, record.max_hp);
        panel->TestEP(record.current_ep, record.max_ep);
        panel->TestSkill(record.current_skill, record.max_skill);
    }
    preUpdate = start(frameLoop(Self(this)));
}

void C_Hero::OnEnable() {
    // The routines were paused, not killed, so a hit or death that was waiting when the fighter
    // was disabled goes on from there.
    preUpdate.resume();
    FAnim.resume();
}

void C_Hero::OnDisable() {
    preUpdate.pause();
    FAnim.pause();
}

void C_Hero::OnDestroy() {
    KillCoroutines();
    A_HeroEffects::OnDestroy();
}

void C_Hero::KillCoroutines() {
    preUpdate.kill();
    FAnim.kill();
}

// Binds the routine to the fighter's existence, so one whose handle is not kept still ends when
// the fighter is destroyed.
engine::RoutineHandle C_Hero::start(engine::Routine routine) {
    const Self self(this);
    return engine::scheduler().start(std::move(routine), engine::Segment::Update,
                                     [self] { return self.get() != nullptr; });
}

// ----- binding -----------------------------------------------------------------------------

void C_Hero::SetCharater(const M_Character& character, bool combat, bool isUpDown) {
    record = character;
    record.UpdateConfig();
    // The mode's size goes on the fighter's own transform, while faceOwnSide changes the model's,
    // so neither overwrites the other.
    if (record.mode != C_Enum::HeroMode::Default) {
        const float size = C_Enum::SizeMode(record.mode);
        transform()->setLocalScale({size, size, 1.0f});
    }
    isCombat = combat;
    // Outside a fight a tap on the model belongs to what holds it (a formation slot).
    if (engine::Animator* model = anim.get())
        if (auto* tap = model->gameObject()->getComponent<FighterTap>()) tap->setEnabled(combat);
    if (C_UIHero* panel = UIHero.get()) {
        if (isUpDown)
            panel->set(record.team, record.level, record.element, isCombat);
        else
            panel->set(record.level, 0);
    }
    // Only raises the flag; a record with less energy leaves an earlier true in place.
    if (record.current_ep >= record.max_ep) isFullMana = true;
    if (isUpDown) faceOwnSide();
}

void C_Hero::faceOwnSide() {
    engine::Animator* model = anim.get();
    if (!model) return;
    // Drawn facing right; the other side's figures turn to face the player's.
    engine::Vec3 scale = model->transform()->localScale();
    // Taking the absolute value first makes repeated calls harmless: for team 1, both 1.5 and -1.5
    // become -1.5.
    scale.x = record.team == 1 ? -std::abs(scale.x) : std::abs(scale.x);
    model->transform()->setLocalScale(scale);
}

void C_Hero::SetOIL(std::int32_t value) {
    if (engine::SkeletonAnimation* skeleton = sa.get()) skeleton->setSortingOrder(value);
    if (engine::SpriteRenderer* renderer = mr.get()) renderer->setSortingOrder(value);
}

void C_Hero::UI_Right(bool is_enemy) {
    if (C_UIHero* panel = UIHero.get()) panel->UIRight(is_enemy);
}

void C_Hero::ShowWF(bool isShow) {
    if (C_UIHero* panel = UIHero.get()) panel->ShowWF(isShow);
}

// ----- anchors -----------------------------------------------------------------------------

engine::GameObject* C_Hero::GetPosSkill() {
    const C_UIHero* panel = UIHero.get();
    return panel ? panel->btnHeroSkill.get() : nullptr;
}

engine::GameObject* C_Hero::GetAnimObj() {
    engine::Animator* animator = anim.get();
    return animator ? animator->gameObject() : nullptr;
}

engine::GameObject* C_Hero::GetBarSkill() {
    const C_UIHero* panel = UIHero.get();
    return panel ? panel->posSkill.get() : nullptr;
}

// Falls back to the fighter's own position when there is no panel or icon, so callers get a usable
// point.
engine::Vec3 C_Hero::GetPosElement() {
    const C_UIHero* panel = UIHero.get();
    const engine::Image* icon = panel ? panel->elImg.get() : nullptr;
    return icon ? icon->transform()->position() : transform()->position();
}

I_StatusBar* C_Hero::statusBar() {
    return UIHero.get();
}

engine::SkeletonAnimation* C_Hero::skeleton() {
    return sa.get();
}

C_TimeScaleSpineAnim* C_Hero::skeletonSpeed() {
    engine::GameObject* model = GetAnimObj();
    return model ? model->getComponent<C_TimeScaleSpineAnim>() : nullptr;
}

// ----- animations --------------------------------------------------------------------------

bool& C_Hero::flag(std::int32_t animation) {
    // The order must match the animation numbers. The index is not checked, so callers must pass 2
    // to 7.
    std::array<bool*, 6> flags{&isAnim2, &isAnim3, &isAnim4, &isAnim5, &isAnim6, &isAnim7};
    return *flags[static_cast<std::size_t>(animation - kFirstAnimation)];
}

// True when the fighter is free for a new animation: the script's IsPlay agrees, the fighter
// stands at its local origin and the idle clip is current. The position is ignored when PlayGame
// is missing or inactive. Without an animator the answer is false, and Play then treats the
// fighter as busy.
bool C_Hero::isAnim1() {
    if (A_Hero* script = ctl.get(); script && !script->IsPlay()) return false;
    const PlayGame* playback = PlayGame::instance;
    const bool atRest = transform()->localPosition() == engine::Vec3{} || !playback ||
                        !playback->gameObject()->activeInHierarchy();
    if (!atRest) return false;
    const engine::Animator* animator = anim.get();
    return animator && animator->currentClipName() == kIdleClip;
}

// True means there is nothing to wait for: the fighter is dead, inactive or at rest.
bool C_Hero::IsPlay() {
    return isDie || !gameObject()->activeInHierarchy() || isAnim1();
}

std::string C_Hero::getAnim() {
    const engine::Animator* animator = anim.get();
    if (!animator || !gameObject()->activeInHierarchy()) return "null";
    return std::string(animator->currentClipName());
}

void C_Hero::Play(const engine::ParamValue& par, bool isMiss, bool isSkill,
                  const engine::ParamObject*) {
    const std::int32_t* number = par.getIf<std::int32_t>();
    // A value that is not a 32-bit integer becomes -1, which plays nothing, though the miss label
    // can still appear.
    const std::int32_t animation = number ? *number : -1;
    if (PlayGame* playback = PlayGame::instance)
        playback->status = record.actor_id + " anim " + std::to_string(animation);
    // Comes before the busy check, so a miss is shown even if the animation is dropped.
    if (isMiss) showLabel(C_Enum::TypeText::Miss, "");
    const bool known = animation >= kFirstAnimation && animation <= kHit;
    // A busy fighter keeps only death and hit for later; 2 to 5 are dropped with a warning, and
    // unknown numbers are ignored silently.
    if (!isAnim1()) {
        if (animation == kDeath || animation == kHit) {
            FAnim = start(_FAnim(animation));
        } else if (known) {
            engine::log::warn(record.actor_id, " is busy: animation ", animation, " dropped");
        }
        return;
    }
    if (!known) return;
    flag(animation) = true;
    if ((animation == 3 || animation == 4) && isSkill)
        engine::scheduler().start(ResetSkill(kSkillResetDelay));
}

engine::Routine C_Hero::_FAnim(std::int32_t i) {
    return waitToPlay(Self(this), i);
}

engine::Routine C_Hero::waitToPlay(Self self, std::int32_t animation) {
    while (true) {
        C_Hero* fighter = self.get();
        if (!fighter) co_return;
        // A dead fighter is let through at once, because it may never come back to the idle clip
        // that isAnim1 asks for.
        if (fighter->isAnim1() || fighter->isDie) {
            fighter->flag(animation) = true;
            co_return;
        }
        co_await engine::WaitForSeconds(kPendingPoll);
    }
}

void C_Hero::playRandomEffect() {
    Play(engine::ParamValue(showEffect), false, true, nullptr);
    // After 5 the number goes back to 3, so repeated calls give 3, 4, 5, 3. It advances even when
    // Play drops the request.
    showEffect = showEffect >= kUltimate ? 3 : showEffect + 1;
}

void C_Hero::EnableFx(const std::vector<FxHero>& Fx) {
    for (const FxHero& entry : Fx) engine::scheduler().start(FxHero::_PlayAsync(entry));
}

// The script acts on PlayGame's target lists, so outside combat, or with both lists empty, only
// the animation and effects play.
bool C_Hero::scriptShouldPlay() const {
    const PlayGame* playback = PlayGame::instance;
    return isCombat && playback && (!playback->targets.empty() || !playback->targetBuffs.empty());
}

void C_Hero::serve(std::int32_t animation, const std::vector<FxHero>& fx) {
    // Lowered first, so each request is served once and a new one raised by the script further
    // down is kept for a later check.
    flag(animation) = false;
    if (engine::Animator* animator = anim.get())
        animator->SetTrigger(kTriggers[static_cast<std::size_t>(animation - kFirstAnimation)]);
    EnableFx(fx);
    if (A_Hero* script = ctl.get(); script && scriptShouldPlay()) script->Play(animation);
}

engine::Routine C_Hero::frameLoop(Self self) {
    // Flags are checked in ascending order, so several raised in the same frame are all served in
    // that pass, a death before a hit.
    while (C_Hero* fighter = self.get()) {
        if (fighter->isAnim2) fighter->serve(2, fighter->Fx2);
        if (fighter->isAnim3) fighter->serve(3, fighter->Fx3);
        if (fighter->isAnim4) fighter->serve(4, fighter->Fx4);
        if (fighter->isAnim5) {
            // Lowered before the wait. While the screen effect runs this loop stands still, so
            // other flags stay raised until it ends.
            fighter->isAnim5 = false;
            if (ultimateScreenEffect && fighter->scriptShouldPlay()) {
                engine::Routine screenEffect = ultimateScreenEffect(fighter->record);
                co_await std::move(screenEffect);
                // The fighter may have been destroyed during the screen effect, so the old pointer
                // must not be used.
                if (!(fighter = self.get())) co_return;
            }
            fighter->serve(kUltimate, fighter->Fx5);
        }
        if (fighter->isAnim6) {
            fighter->serve(kDeath, fighter->Fx6);
            fighter->die();
        }
        if (fighter->isAnim7) {
            fighter->serve(kHit, fighter->Fx7);
            fighter->start(
                fighter->_AnimBeaten(kFlashTime, kFlashSteps, engine::Color::white(), kFlashRatio));
        }
        // Set again every frame, so a change of myTimeScale reaches the model on the next pass.
        if (engine::Animator* animator = fighter->anim.get(); animator && GameManager::instance)
            animator->setSpeed(GameManager::instance->myTimeScale);
        co_await engine::NextFrame();
    }
}

// Adds to the kill total only for a team 1 fighter in Endless Night. isFirstDie is read for that
// call and cleared after it, so the first death passes 2 and later ones 1.
void C_Hero::die() {
    const GameManager* manager = GameManager::instance;
    if (manager && record.team == 1 &&
        manager->typeBattle == static_cast<std::int32_t>(C_Enum::ETeamType::DARK_GATE) &&
        manager->id_DG == C_Enum::ID_DarkGate::EndlessNight) {
        if (PlayGame* playback = PlayGame::instance)
            playback->IncreaseTotalDeath(1, transform()->position(), isFirstDie ? 2 : 1);
    }
    isFirstDie = false;
    if (C_UIHero* panel = UIHero.get()) engine::scheduler().start(panel->_Hide(kPanelHide));
    HideHardEffect();
    AnimDie(kDeathHold, kDeathFade);
}

// ----- taps and the hero skill -------------------------------------------------------------

bool C_Hero::boardIdleForSkill() const {
    // Both isFullMana and the energy value must agree, since iRequestHeroSkill lowers the flag
    // without touching the energy.
    return FightingHooks::ask(FightingHooks::boardShown) &&
           !FightingHooks::ask(FightingHooks::boardPlaying) && isFullMana &&
           record.current_ep >= record.max_ep;
}

void C_Hero::OnClick() {
    if (isDie || FightingHandle::isEndGame || !isCombat) return;
    PlayGame* playback = PlayGame::instance;
    // At tutorial step 6, 2 the tap must choose a target even with full energy, because
    // tutorialAfterTarget moves the tutorial on from there.
    if (boardIdleForSkill() && record.team != 1 && !tutorialStep(6, 2)) {
        if (const std::optional<std::string> refusal = SkillForbiddenBy()) {
            if (GameManager* manager = GameManager::instance) manager->showNoti(*refusal, false);
            // A refused skill still counts as a tap on the fighter, so the target request is sent
            // after the notice.
            if (playback) playback->RequestTarget(record.actor_id, record.team == 0);
            return;
        }
        if (tutorialStep(9, 4)) {
            TutorialManage::instance->Hand_Hide();
            ++TutorialManage::instance->currentIndex;
        }
        iRequestHeroSkill();
        return;
    }
    if (playback) playback->RequestTarget(record.actor_id, record.team == 0);
    tutorialAfterTarget();
}

// The steps exclude one another, so one tap advances the tutorial by one at most. The index moves
// on even if the fighter to point at is missing.
void C_Hero::tutorialAfterTarget() {
    TutorialManage* tutorial = TutorialManage::instance;
    PlayGame* playback = PlayGame::instance;
    if (!tutorial || !playback) return;
    if (tutorialStep(9, 3)) {
        if (I_Control* first = playback->view("0")) {
            const std::array<engine::GameObject*, 3> lifted{
                first->GetPosSkill(), first->GetGameObject(), first->GetAnimObj()};
            tutorial->ShowHandTut(first->GetPosSkill(), lifted);
        }
        ++tutorial->currentIndex;
    } else if (tutorialStep(6, 2)) {
        tutorial->ShowHandTut(playback->GetASObj(0), -1);
        ++tutorial->currentIndex;
    } else if (tutorialStep(6, 5)) {
        if (I_Control* fourth = playback->view("3")) {
            const std::array<engine::GameObject*, 1> lifted{fourth->GetPosSkill()};
            tutorial->ShowHandTut(fourth->GetPosSkill(), lifted);
        }
        ++tutorial->currentIndex;
    }
}

// Reports whether a skill request is possible without sending one. Unlike OnClick it ignores the
// tutorial and accepts team 0 only.
bool C_Hero::isRequestHeroSkill() {
    return boardIdleForSkill() && !SkillForbiddenBy() && !FightingHandle::isEndGame && isCombat &&
           !isDie && record.team == 0;
}

void C_Hero::iRequestHeroSkill() {
    // Lowered at once, so a second tap fails boardIdleForSkill even while the energy still reads
    // full.
    isFullMana = false;
    if (PlayGame* playback = PlayGame::instance) playback->RequestHeroSkill(record.actor_id);
}

void C_Hero::Tanked() {
    if (A_Hero* script = ctl.get()) script->Tanked();
}
