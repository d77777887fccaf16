#include "battle/C_Magician.h"

#include "battle/C_UIMagician.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/FightingUI.h"
#include "battle/I_Magician.h"
#include "battle/PlayGame.h"
#include "battle/SageEnergy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "shell/PlayVideo.h"
#include "shell/TutorialManage.h"

namespace {

constexpr std::int32_t kTutorialTapStep = 6;

}  // namespace

void C_Magician::Awake() {
    for (const std::unique_ptr<engine::Component>& component : gameObject()->components()) {
        if (auto* script = dynamic_cast<I_Magician*>(component.get())) {
            ctl_ = script;
            break;
        }
    }
}

engine::Routine C_Magician::_set(M_Magician slot, M_Sage owner) {
    return setUp(this, std::move(slot), std::move(owner));
}

engine::Routine C_Magician::setUp(engine::ObjRef<C_Magician> self, M_Magician slot, M_Sage owner) {
    C_Magician* me = self.get();
    if (!me) co_return;
    me->magician = std::move(slot);
    me->sage = std::move(owner);
    SageEnergy::show(me->magician, me->UIMagician.get(), me->isFullMana);
    co_await engine::NextFrame{};
    me = self.get();
    PlayGame* playback = PlayGame::instance;
    if (!me || !playback) co_return;
    const engine::GameObject* target = me->point.get();
    const engine::Vec3 at = (target ? target->transform() : me->transform())->position();
    playback->dicElmHero[std::to_string(me->sage.team) + "Magic"].emplace_back(me->sage.actor_id,
                                                                               at.x, at.y, at.z);
}

void C_Magician::ChangeEp() {
    SageEnergy::applyQueue(magician, UIMagician.get(), propEPs, isFullMana);
}

bool C_Magician::isRequestSageSkill() const {
    return FightingHooks::ask(FightingHooks::boardShown) &&
           !FightingHooks::ask(FightingHooks::boardPlaying) && isFullMana &&
           !FightingHandle::isEndGame && sage.team == 0 && magician.Current_ep() >= magician.max_ep;
}

void C_Magician::RequestSageSkill() {
    engine::log::info("ultimate tapped: ", magician.sageSkill.id);
    if (!isRequestSageSkill()) return;
    iRequestSageSkill();
    TutorialManage* tutorial = TutorialManage::instance;
    const FightingUI* screen = FightingUI::instance;
    if (tutorial && screen && screen->isTut6 && tutorial->currentIndex == kTutorialTapStep) {
        if (engine::GameObject* hand = tutorial->hand_tut.get()) hand->setActive(false);
        ++tutorial->currentIndex;
    }
}

void C_Magician::iRequestSageSkill() {
    isFullMana = false;
    PlayGame* playback = PlayGame::instance;
    if (!playback) return;
    if (sage.type == C_Enum::CharacterType::Cel)
        playback->RequestCelSkill();
    else
        playback->RequestSageSkill(magician.sageSkill.id);
}

engine::Routine C_Magician::_Play(const engine::ParamObject*) {
    return play(this);
}

void C_Magician::TestPlay() {
    StartCoroutine(_Play(nullptr));
}

engine::Routine C_Magician::play(engine::ObjRef<C_Magician> self) {
    C_Magician* me = self.get();
    if (!me) co_return;
    me->isPlay = false;
    PlayVideo* video = PlayVideo::instance;
    if (video && video->isPlay && !me->nameVideoClip.empty() && me->isPlayVC) {
        // The video player runs the rest when the video has ended, failed or been skipped.
        video->Play(me->nameVideoClip, me->sage.team == 1, [self] {
            C_Magician* player = self.get();
            return player ? player->_DoneVideo() : doneVideo(nullptr);
        });
        co_return;
    }
    co_await me->_DoneVideo();
}

engine::Routine C_Magician::_DoneVideo() {
    return doneVideo(this);
}

engine::Routine C_Magician::doneVideo(engine::ObjRef<C_Magician> self) {
    C_Magician* me = self.get();
    if (!me) co_return;
    const PlayGame* playback = PlayGame::instance;
    const bool anyTarget =
        playback && (!playback->targets.empty() || !playback->targetBuffs.empty());
    if (anyTarget && me->ctl_) {
        co_await me->ctl_->Play();
        me = self.get();
        if (!me) co_return;
    }
    me->isPlay = true;
}
