#pragma once
// A fighter's bar panel: health with armor, energy and skill-charge bars that run to the
// targets their owner writes, the level and element, the armor's element icon, the hero-skill
// button, status icons by effect key, the "will fight" and full-energy markers and the labels
// of every change, each gated kind at most one per second of game time. A display model uses
// the small form (level only). Main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "battle/I_StatusBar.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/C_Enum.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
class C_SoftEffect;

class C_UIHero : public engine::Behaviour, public I_StatusBar {
public:
    enum class statusSkill : std::int32_t { none = 0, minor = 1, major = 2 };
    static constexpr float kMinorSkill = 0.2f;

    engine::ObjRef<engine::GameObject> TopUI, BotUI;
    std::string enemyHp;  // health fill sprite of the other side
    engine::ObjRef<engine::Image> FHp, Hp, AmL, AmR, Ep;
    engine::ObjRef<engine::GameObject> posSkill;
    engine::ObjRef<engine::Image> Skill;
    engine::ObjRef<engine::Text> lvTxt, lvTxt2;
    engine::ObjRef<engine::Image> elImg;
    engine::ObjRef<engine::Transform> texts;
    engine::ObjRef<engine::GameObject> btnHeroSkill;
    std::string textPrbHeal, textPrbDame, textPrbCrit, textPrbMana, textPrbDodge, textPrbMiss,
        textPrbAm;
    bool isHeal = false, isDame = false, isMana = false;
    engine::ObjRef<engine::GameObject> willFight;
    engine::ObjRef<engine::GameObject> textMinor, textMajor;
    engine::ObjRef<engine::Image> imageMinor, imageMajor;
    statusSkill sSkill = statusSkill::none;
    std::string SoftEffectPrb;
    engine::ObjRef<engine::Transform> posSE;
    std::map<std::string, engine::ObjRef<C_SoftEffect>, std::less<>> softEffects;
    bool isRight = false;
    float anim = 0.5f;  // fraction of a full bar per second of game time
    float hp = 0, ep = 0, am = 0, skill = 0;
    float curHp = 0.345f, curEp = 0.345f, curAm = 0, curSkill = 0.345f;
    engine::ObjRef<engine::GameObject> fullMana, fullManaUi;
    engine::ObjRef<engine::Image> shield;
    engine::ObjRef<engine::Text> hpTest, epTest, skillTest;
    std::string elAm = "402";

    void set(std::int32_t team, std::int32_t lv, const std::string& el, bool isCombat);
    void set(std::int32_t lv, std::int32_t team);
    void UIRight(bool is_enemy);
    void ChangeHp();
    void ChangeEp();
    void ChangeAm();
    void ChangeSkill();
    void FullMana(bool isFull);
    engine::Routine _CreateText(C_Enum::TypeText type, std::string str);
    void AddEffect(const std::string& rs_effect) override;
    void RemoveEffect(const std::string& rs_effect) override;
    void RemoveAllEffect() override;
    void IMMORTAL(bool isPlay) override;
    engine::GameObject* statusParent() override { return gameObject(); }
    engine::Routine _Hide(float time);
    void ChangeELAM(const std::string& newElAm);
    void TestHP(std::int32_t value, std::int32_t max);
    void TestEP(std::int32_t value, std::int32_t max);
    void TestSkill(std::int32_t value, std::int32_t max);
    void ShowWF(bool isShow);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    static engine::Routine createText(engine::ObjRef<C_UIHero> self, C_Enum::TypeText type,
                                      std::string str);
    static engine::Routine hide(engine::ObjRef<C_UIHero> self, float seconds);
    void stepBars();
    void showArmor();
};
