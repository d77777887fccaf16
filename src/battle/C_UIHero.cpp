#include "battle/C_UIHero.h"

#include "battle/HudLabel.h"
#include "data/CacheManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_SoftEffect.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

void setFill(const engine::ObjRef<engine::Image>& image, float amount) {
    if (engine::Image* target = image.get()) target->setFillAmount(amount);
}

bool levelHidden(std::int32_t team) {
    const GameManager* manager = GameManager::instance;
    const auto battle = manager ? manager->typeBattle : -1;
    const bool otherSide =
        team == 1 && (battle == static_cast<std::int32_t>(C_Enum::ETeamType::DARK_GATE) ||
                      battle == static_cast<std::int32_t>(C_Enum::ETeamType::MONTER_HUNT));
    return otherSide || CacheManager::getCurrentScene() == C_Enum::ScenceName::MonsterHunt;
}

std::string fraction(std::int32_t value, std::int32_t max) {
    return std::to_string(value) + " / " + std::to_string(max);
}

bool testPlay() {
    return GameManager::instance && GameManager::instance->isTestPlay;
}

}  // namespace

void C_UIHero::set(std::int32_t team, std::int32_t lv, const std::string& el, bool isCombat) {
    gameObject()->setActive(true);
    ui_build::setShown(TopUI, true);
    ui_build::setShown(BotUI, false);
    isRight = team == 1;
    if (isRight) UIRight(true);
    ui_build::setText(lvTxt, std::to_string(lv));
    ui_build::setShown(lvTxt, !levelHidden(team));
    if (const auto path = QuickFunction::pathWithId("Sprites/Element/48", "48_" + el))
        ui_build::trySprite(elImg, *path);
    ui_build::setShown(btnHeroSkill, isCombat);
}

void C_UIHero::set(std::int32_t lv, std::int32_t team) {
    gameObject()->setActive(true);
    ui_build::setShown(BotUI, true);
    ui_build::setShown(TopUI, false);
    ui_build::setText(lvTxt2, std::to_string(lv));
    isRight = team == 1;
    if (isRight) UIRight(true);
}

void C_UIHero::UIRight(bool is_enemy) {
    engine::Vec3 scale = transform()->localScale();
    scale.x = -scale.x;
    transform()->setLocalScale(scale);
    if (engine::Image* health = Hp.get(); is_enemy && health && !enemyHp.empty())
        health->setSprite(enemyHp);
}

void C_UIHero::OnEnable() {
    stepBars();
}

void C_UIHero::Update() {
    stepBars();
}

void C_UIHero::stepBars() {
    if (!GameManager::instance) return;
    if (curHp != hp) ChangeHp();
    if (curEp != ep) ChangeEp();
    if (curAm != am) ChangeAm();
    if (curSkill != skill) ChangeSkill();
}

void C_UIHero::showArmor() {
    setFill(AmL, curAm + curHp);
    ui_build::setShown(AmR, curAm + curHp > 1.0f);
    setFill(AmR, curAm);
}

void C_UIHero::ChangeHp() {
    curHp = hud_label::step(curHp, hp, anim, engine::Time::deltaTime());
    setFill(Hp, curHp);
    showArmor();
}

void C_UIHero::ChangeEp() {
    curEp = hud_label::step(curEp, ep, anim, engine::Time::deltaTime());
    setFill(Ep, curEp);
    FullMana(curEp >= 1.0f);
}

void C_UIHero::ChangeAm() {
    curAm = hud_label::step(curAm, am, anim, engine::Time::deltaTime());
    showArmor();
    ui_build::setShown(shield, curAm > 0.0f);
}

void C_UIHero::ChangeSkill() {
    const bool rising = skill > curSkill;
    curSkill = hud_label::step(curSkill, skill, anim, engine::Time::deltaTime());
    setFill(Skill, curSkill);
    if (rising) {
        if (curSkill >= 1.0f)
            sSkill = statusSkill::major;
        else if (curSkill >= kMinorSkill)
            sSkill = statusSkill::minor;
    }
    const bool minor = rising && sSkill == statusSkill::minor;
    const bool major = rising && sSkill == statusSkill::major;
    ui_build::setShown(textMinor, minor);
    ui_build::setShown(imageMinor, minor);
    ui_build::setShown(textMajor, major);
    ui_build::setShown(imageMajor, major);
    setFill(minor ? imageMinor : imageMajor, curSkill);
}

void C_UIHero::FullMana(bool isFull) {
    ui_build::setShown(fullMana, isFull);
    ui_build::setShown(fullManaUi, isFull);
}

engine::Routine C_UIHero::_CreateText(C_Enum::TypeText type, std::string str) {
    return createText(engine::ObjRef<C_UIHero>(this), type, std::move(str));
}

engine::Routine C_UIHero::createText(engine::ObjRef<C_UIHero> self, C_Enum::TypeText type,
                                     std::string str) {
    C_UIHero* panel = self.get();
    if (!panel) co_return;
    using T = C_Enum::TypeText;
    switch (type) {
        case T::Heal:
            co_await hud_label::gated(self, &C_UIHero::isHeal, panel->textPrbHeal, &C_UIHero::texts,
                                      std::move(str));
            break;
        case T::Dame:
        case T::Crit:
            co_await hud_label::gated(self, &C_UIHero::isDame,
                                      type == T::Dame ? panel->textPrbDame : panel->textPrbCrit,
                                      &C_UIHero::texts, std::move(str));
            break;
        case T::Mana:
            co_await hud_label::gated(self, &C_UIHero::isMana, panel->textPrbMana, &C_UIHero::texts,
                                      std::move(str));
            break;
        case T::Am:
            hud_label::create(panel->textPrbAm, panel->texts.get(), str);
            break;
        case T::Dodge:
            hud_label::create(panel->textPrbDodge, panel->texts.get(), str);
            break;
        case T::Miss:
            hud_label::create(panel->textPrbMiss, panel->texts.get(), str);
            break;
    }
}

void C_UIHero::AddEffect(const std::string& rs_effect) {
    engine::Transform* parent = posSE.get();
    if (!parent || !engine::Templates::has(SoftEffectPrb)) return;
    engine::GameObject* copy = engine::Instantiate(SoftEffectPrb, parent);
    auto* icon = copy ? copy->getComponent<C_SoftEffect>() : nullptr;
    if (!icon) return;
    icon->set(rs_effect);
    softEffects.try_emplace(rs_effect, icon);
}

void C_UIHero::RemoveEffect(const std::string& rs_effect) {
    const auto shown = softEffects.find(rs_effect);
    if (shown == softEffects.end()) return;
    if (C_SoftEffect* icon = shown->second.get()) engine::scheduler().start(icon->_DestroySE());
    softEffects.erase(shown);
}

void C_UIHero::RemoveAllEffect() {
    for (auto& [key, shown] : softEffects)
        if (C_SoftEffect* icon = shown.get()) engine::scheduler().start(icon->_DestroySE());
    softEffects.clear();
}

void C_UIHero::IMMORTAL(bool isPlay) {
    engine::Image* frame = FHp.get();
    if (!frame) return;
    auto* clips = frame->gameObject()->getComponent<engine::ClipPlayer>();
    if (isPlay) {
        if (clips) clips->play(clips->defaultClipName());
        return;
    }
    if (clips) clips->stop();
    frame->setColor(engine::Color::white());
}

engine::Routine C_UIHero::_Hide(float time) {
    return hide(engine::ObjRef<C_UIHero>(this), time);
}

engine::Routine C_UIHero::hide(engine::ObjRef<C_UIHero> self, float seconds) {
    if (C_UIHero* panel = self.get()) ui_build::setShown(panel->fullMana, false);
    co_await engine::WaitForSeconds(
        seconds / (GameManager::instance ? GameManager::instance->myTimeScale : 1.0f));
    if (C_UIHero* panel = self.get()) panel->gameObject()->setActive(false);
}

void C_UIHero::ChangeELAM(const std::string& newElAm) {
    if (newElAm == elAm) return;
    if (const auto path = QuickFunction::pathWithId("Sprites/ElementAM", "ELAM" + newElAm))
        ui_build::trySprite(shield, *path);
    elAm = newElAm;
}

void C_UIHero::Start() {
    if (!GameManager::instance) return;
    const bool shown = testPlay();
    ui_build::setShown(hpTest, shown);
    ui_build::setShown(epTest, shown);
    ui_build::setShown(skillTest, shown);
}

void C_UIHero::TestHP(std::int32_t value, std::int32_t max) {
    if (testPlay()) ui_build::setText(hpTest, fraction(value, max));
}

void C_UIHero::TestEP(std::int32_t value, std::int32_t max) {
    if (testPlay()) ui_build::setText(epTest, fraction(value, max));
}

void C_UIHero::TestSkill(std::int32_t value, std::int32_t max) {
    if (testPlay()) ui_build::setText(skillTest, fraction(value, max));
}

void C_UIHero::ShowWF(bool isShow) {
    ui_build::setShown(willFight, isShow);
}
