// A fighter's reactions: the hit, buff and tank reactions with the shield, the revive, the
// death fade and the hit flash.

#include <algorithm>

#include "battle/C_Hero.h"
#include "battle/C_UIHero.h"
#include "battle/PlayGame.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/GameManager.h"

namespace {

float battleSpeed() {
    return GameManager::instance ? GameManager::instance->myTimeScale : 1.0f;
}

void lower(std::int32_t& pending) {
    if (pending > 0) --pending;  // below 0 playback would wait for ever
}

bool listed(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void C_Hero::_Beaten(bool isBuff, bool isTank) {
    start(reaction(Self(this), isBuff, isTank));
}

void C_Hero::Return(const M_Prop& prop) {
    isReturn = true;
    hpReturn = prop.par10d0;
}

engine::Routine C_Hero::reaction(Self self, bool isBuff, bool isTank) {
    C_Hero* fighter = self.get();
    if (!fighter) co_return;
    PlayGame* playback = PlayGame::instance;
    if (!isTank && isBuff) {
        if (playback) lower(playback->Buffed);
        if (fighter->isReturn) {
            co_await revive(self);
            if (!(fighter = self.get())) co_return;
        }
    } else if (!isTank) {
        if (!fighter->isHit)
            fighter->showLabel(C_Enum::TypeText::Dodge, "");
        else if (!fighter->isDie)
            fighter->Play(engine::ParamValue(std::int32_t{7}), false, true, nullptr);
        if (playback) {
            lower(playback->Beaten);
            const auto tank = playback->tankeds.find(fighter->record.actor_id);
            if (tank != playback->tankeds.end()) fighter->shieldFrom(tank->second);
        }
    }
    if (fighter->isDie) fighter->Play(engine::ParamValue(std::int32_t{6}), false, true, nullptr);
    fighter->ChangeEp();
    fighter->ChangeHp();
    fighter->ChangeAm();
    engine::scheduler().start(fighter->_ChangeEffect());
}

void C_Hero::shieldFrom(const std::string& tankId) {
    PlayGame* playback = PlayGame::instance;
    const auto shield = playback->shields.find(tankId);
    engine::GameObject* effect = shield == playback->shields.end() ? nullptr : shield->second.get();
    if (!effect) return;
    I_HeroControl* tank = playback->heroView(tankId);
    if (createFx) {
        createFx(*effect, *transform());
        if (engine::GameObject* tankObject = tank ? tank->GetGameObject() : nullptr)
            createFx(*effect, *tankObject->transform());
    }
    if (tank && !listed(playback->idTargets, tankId) && !listed(playback->idTargetBuffs, tankId))
        tank->_Beaten(false, true);
}

engine::Routine C_Hero::revive(Self self) {
    C_Hero* fighter = self.get();
    if (PlayGame* playback = PlayGame::instance)
        playback->AddElmhero(fighter->record, fighter->GetPosElement());
    // The fade ends at its next step now that a revive is pending.
    while ((fighter = self.get()) && fighter->gameObject()->activeSelf() && fighter->fading_)
        co_await engine::WaitForSeconds(kRevivePoll);
    if (!fighter) co_return;
    fighter->gameObject()->setActive(true);
    fighter->record.current_hp =
        std::clamp(fighter->hpReturn, 0, std::max(fighter->record.max_hp, 0));
    C_UIHero* panel = fighter->UIHero.get();
    if (panel)
        panel->hp = fighter->record.max_hp > 0 ? static_cast<float>(fighter->record.current_hp) /
                                                     static_cast<float>(fighter->record.max_hp)
                                               : 0.0f;
    fighter->showLabel(C_Enum::TypeText::Heal, "+ " + std::to_string(fighter->hpReturn));
    fighter->isDie = false;
    fighter->isReturn = false;
    if (panel) {
        panel->gameObject()->setActive(true);
        panel->ChangeEp();
    }
    fighter->ReviveClearEffects();
}

void C_Hero::AnimDie(float timeDl, float maxTimeOp) {
    if (PlayGame* playback = PlayGame::instance) playback->RemoveElmHero(record);
    fading_ = true;
    engine::scheduler().start(fade(Self(this), timeDl, maxTimeOp));
}

engine::Routine C_Hero::fade(Self self, float timeDl, float maxTimeOp) {
    co_await engine::WaitForSeconds(timeDl / battleSpeed());
    float opacity = 1.0f;
    float timeLeft = maxTimeOp;
    while (C_Hero* fighter = self.get()) {
        engine::SkeletonAnimation* skeleton = fighter->sa.get();
        // A revive that already ran leaves the fighter shown.
        if (fighter->isReturn || !fighter->isDie || opacity <= 0.0f || timeLeft <= 0.0f) {
            if (fighter->isDie) fighter->gameObject()->setActive(false);
            if (skeleton) skeleton->setColor({});
            fighter->fading_ = false;
            co_return;
        }
        // One frame per step, so the fade lasts maxTimeOp of game time.
        timeLeft -= engine::Time::deltaTime() * battleSpeed();
        opacity = timeLeft / maxTimeOp;
        co_await engine::NextFrame();
        if ((fighter = self.get()) && (skeleton = fighter->sa.get()))
            skeleton->setColor({1.0f, 1.0f, 1.0f, std::max(opacity, 0.0f)});
    }
}

engine::Routine C_Hero::_AnimBeaten(float time, std::int32_t count, engine::Color color,
                                    float ratio) {
    return flash(Self(this), time, count, color, ratio);
}

engine::Routine C_Hero::flash(Self self, float time, std::int32_t count, engine::Color color,
                              float ratio) {
    C_Hero* fighter = self.get();
    if (!fighter) co_return;
    fighter->mpb.setColor("_FillColor", color);
    const float step = time / battleSpeed() * engine::Time::deltaTime();
    for (std::int32_t i = 0; i < count; ++i) {
        const float a = static_cast<float>(i + 1) / static_cast<float>(count);
        fighter->mpb.setFloat("_FillPhase", a < ratio ? 1.0f : ratio - a + 1.0f);
        if (engine::SpriteRenderer* renderer = fighter->mr.get())
            renderer->setPropertyBlock(fighter->mpb);
        co_await engine::WaitForSeconds(step);
        if (!(fighter = self.get())) co_return;
    }
    fighter->mpb.setFloat("_FillPhase", 0.0f);
    if (engine::SpriteRenderer* renderer = fighter->mr.get())
        renderer->setPropertyBlock(fighter->mpb);
}
