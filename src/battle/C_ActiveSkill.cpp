/*
 * Runs one sage skill button from setup to playback. _set fills the button and notes its icon's
 * position in PlayGame; a tap goes through RequestSageSkill, which checks the state, sends the
 * request and spends the energy; _Play later shows the effects and hands the result to the board.
 * Energy changes are queued in propEPs and applied through SageEnergy, which also receives
 * isFullMana. The coroutines hold the button by ObjRef and look it up again after each wait,
 * because it may be removed meanwhile.
 */
#include "battle/C_ActiveSkill.h"

#include <cctype>

#include "battle/C_LibSkill.h"
#include "battle/C_UIMagician.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "battle/SageEnergy.h"
#include "board/BoardPuzzleController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

namespace {

// The tutorial step during which a tap on this button hides the hand and moves the tutorial on.
constexpr std::int32_t kTutorialTapStep = 3;

// Used as a divisor for waits; 1 when there is no manager.
float speed() {
    return GameManager::instance ? GameManager::instance->myTimeScale : 1.0f;
}

}  // namespace

std::int32_t C_ActiveSkill::iconNumber(std::string_view skillId) {
    std::size_t first = 0;
    // The cast matters: isdigit is undefined for negative char values, which bytes above 127 can
    // be.
    while (first < skillId.size() && !std::isdigit(static_cast<unsigned char>(skillId[first])))
        ++first;
    std::int32_t n = 0;
    for (std::size_t i = first; i < skillId.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(skillId[i]))) break;
        // The check below stops the run once n passes 1,000,000, so n is at most 10,000,009 here
        // and cannot overflow.
        n = n * 10 + (skillId[i] - '0');
        if (n > 1'000'000) break;  // a long run from outside: keep it bounded
    }
    while (n > 30) n -= 29;
    // Digits 0031 give 31 and so icon 2, 59 gives 30, and 30 stays 30.
    return n;
}

engine::Routine C_ActiveSkill::_set(M_Magician slot, M_Sage owner, std::int32_t) {
    return setUp(this, std::move(slot), std::move(owner));
}

engine::Routine C_ActiveSkill::setUp(engine::ObjRef<C_ActiveSkill> self, M_Magician slot,
                                     M_Sage owner) {
    C_ActiveSkill* me = self.get();
    if (!me) co_return;
    me->magician = std::move(slot);
    if (C_UIMagician* bar = me->UIMagician.get()) bar->gameObject()->setActive(me->magician.isEx);
    // A slot without isEx ends here with its bar hidden; sage and icon keep their earlier values.
    if (!me->magician.isEx) co_return;
    me->sage = std::move(owner);
    ui_build::trySprite(me->image,
                        kIconFolder + std::to_string(iconNumber(me->magician.sageSkill.id)));
    SageEnergy::show(me->magician, me->UIMagician.get(), me->isFullMana);
    // The icon's position is read a frame later, so that a button just put into the panel can be
    // laid out first.
    co_await engine::NextFrame{};
    me = self.get();
    PlayGame* playback = PlayGame::instance;
    if (!me || !playback) co_return;
    const engine::Transform* icon =
        me->image.get() ? me->image.get()->transform() : me->transform();
    const engine::Vec3 at = icon->position();
    // Entries are grouped by team, for example under "0ActiveSkill", and each setup appends one
    // with the sage's actor id and the icon's world position.
    playback->dicElmHero[std::to_string(me->sage.team) + "ActiveSkill"].emplace_back(
        me->sage.actor_id, at.x, at.y, at.z);
}

bool C_ActiveSkill::isRequestSageSkill() const {
    const FightingUI* screen = FightingUI::instance;
    const PlayGame* playback = PlayGame::instance;
    // All of these must hold. A missing FightingUI counts as auto being off, while a missing
    // PlayGame refuses the tap.
    return FightingHooks::ask(FightingHooks::boardShown) &&
           !FightingHooks::ask(FightingHooks::boardPlaying) && !(screen && screen->isAuto) &&
           playback && playback->turn && isFullMana && !FightingHandle::isEndGame &&
           sage.team == 0 && magician.Current_ep() >= magician.max_ep;
}

void C_ActiveSkill::RequestSageSkill() {
    engine::log::info("active skill tapped: ", magician.sageSkill.id);
    if (!isRequestSageSkill()) return;
    // Cleared before the request goes out, so that a second tap fails isRequestSageSkill.
    isFullMana = false;
    if (PlayGame* playback = PlayGame::instance) playback->RequestSageSkill(magician.sageSkill.id);
    TutorialManage* tutorial = TutorialManage::instance;
    const FightingUI* screen = FightingUI::instance;
    if (tutorial && screen && screen->isTut6 && tutorial->currentIndex == kTutorialTapStep) {
        if (engine::GameObject* hand = tutorial->hand_tut.get()) hand->setActive(false);
        ++tutorial->currentIndex;
    }
    // Spends everything at once: an energy of 120 queues a change of -120.
    ChangeEp(-magician.Current_ep());
}

void C_ActiveSkill::ChangeEp(std::int32_t value) {
    M_Prop change;
    change.par8d0 = value;
    // The change has to be in the queue before ChangeEp() applies it.
    PushChangeEp(change);
    ChangeEp();
}

void C_ActiveSkill::ChangeEp() {
    SageEnergy::applyQueue(magician, UIMagician.get(), propEPs, isFullMana);
}

engine::Routine C_ActiveSkill::_Play(const engine::ParamObject* extra) {
    // The extra data is copied because the coroutine runs on after the caller's pointer may have
    // expired.
    return play(this, extra ? std::optional<engine::ParamObject>(*extra) : std::nullopt);
}

engine::Routine C_ActiveSkill::play(engine::ObjRef<C_ActiveSkill> self,
                                    std::optional<engine::ParamObject> extra) {
    C_ActiveSkill* me = self.get();
    if (!me) co_return;
    // IsPlay() reports false from here until the effects and the board change are done.
    me->isPlay = false;
    const std::string skillId = me->magician.sageSkill.id;
    const std::string effect = kEffectFolder + skillId;
    // An effect without a registered template is dropped, but the hit routine below still runs.
    const std::string fx = engine::Templates::has(effect) ? effect : std::string();
    // At speed 2 the default 0.5 seconds become 0.25.
    const float wait = me->timeAn / speed();
    // The hit targets come first, then the buffed ones. An empty group is skipped without a wait,
    // so at speed 1 the default timing takes 0, 0.5 or 1 second.
    for (const bool hit : {true, false}) {
        const PlayGame* playback = PlayGame::instance;
        if (!playback) break;
        const C_LibSkill::Fighters targets = hit ? playback->targets : playback->targetBuffs;
        if (targets.empty()) continue;
        engine::scheduler().start(C_LibSkill::_FxHit(targets, fx, 0.0f, hit, 0.0f));
        co_await engine::WaitForSeconds(wait);
        if (!self.get()) co_return;
    }
    // The board changes only after the effects have had their time; without extra data it is left
    // alone.
    if (extra) {
        if (auto* board = PuzzleGamePlay::BoardPuzzleController::Instance)
            board->SageSkill(skillId, *extra);
    }
    if (C_ActiveSkill* done = self.get()) done->isPlay = true;
}
