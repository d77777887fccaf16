#pragma once
// The result panel of a single ascension, shown over the ascension screen once its reply has
// arrived. It reads the screen's pending row: the target before and after (rarity labels,
// medals, power with the worn items, level cap and six stats), copies of the row's cards that
// fly along curves to the panel's end points, then the before column counting up to the after
// values with the new model. It never changes the owned-hero cache: when its sequence ends
// (or it closes first) it asks the ascension screen to apply the result, and its confirm
// button closes it and shows the returned items.
// `instance` is set at creation and cleared at destruction. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/M_HeroCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Template;
class Text;
}  // namespace engine
class Bezier;
class C_HeroLH;
class medalPrf;

class AscendProcess : public engine::Behaviour {
public:
    static constexpr float kCardsDelay = 0.1f;   // s after showing, before the cards appear
    static constexpr float kFlightDelay = 0.3f;  // s after the cards, before they fly
    static constexpr float kCountSeconds = 2.0f;
    static constexpr std::int32_t kModelSortingOrder = 7;
    static constexpr std::int32_t kPointedCards = 3;  // positions with their own curve points

    static AscendProcess* instance;

    std::shared_ptr<M_HeroCache> target;  // the screen's target record
    std::shared_ptr<M_HeroCache> m_Hero;  // the target one star up, wearing the same items

    engine::ObjRef<C_HeroLH> heroBefore;
    engine::ObjRef<C_HeroLH> heroAfter;
    engine::ObjRef<C_HeroLH> heroTarget;
    engine::ObjRef<engine::GameObject> heroesRequire;
    std::string heroPrf = "Prefabs/C_HeroLH";
    engine::ObjRef<Bezier> bezier;
    /// The panel's own curve points, by card position.
    std::vector<engine::ObjRef<engine::GameObject>> midPoints;
    std::vector<engine::ObjRef<engine::GameObject>> endPoints;
    engine::ObjRef<engine::GameObject> heroSpine;
    engine::ObjRef<engine::Text> starNameBefore, starNameAfter;
    engine::ObjRef<engine::Text> Bpower, BmaxLv, Bhp, Bstr, Bint, Barm, Bmr, Bagi;
    engine::ObjRef<engine::Text> Apower, AmaxLv, Ahp, Astr, Aint, Aarm, Amr, Aagi;
    engine::ObjRef<medalPrf> medalBF, medalAF, AscendMedal;
    engine::ObjRef<engine::Button> confirmBtn;
    engine::ObjRef<engine::Animator> splash;
    /// True once the count-up has started (the sequence's last step).
    bool ascendEffectPlayed = false;

    void setData();
    static std::int32_t caclHeroPower(M_HeroCache& hr);
    void setBezierObj(engine::GameObject* prf, std::int32_t posType);
    void playBezier();
    void splashEffect();
    void playAscenAnim();
    void playAscendEffect();
    void setHeroSpine();
    /// The confirm button: closes the panel and shows the returned items.
    void onConfirm();

    /// The level cap of a star (0 when the table has none).
    static std::int32_t levelCap(std::int32_t star);
    /// A number as its shortest decimal text ("1234.5", "10").
    static std::string numberText(float value);

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void placeFlyingCards();
    void onFlightsLanded();
    void finishSequence();
    /// A template that builds a card showing the hero (a flight's copies).
    const engine::Template* cardTemplate(const std::shared_ptr<M_HeroCache>& shown);

    std::vector<std::unique_ptr<engine::Template>> flyingCards_;
};
