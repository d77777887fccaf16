#pragma once
// The summon card reveal of the tavern: an intro while the summon is in flight, then one
// face-down card per summoned hero (one, or up to ten), flipped one by one or all at once;
// new legendary kinds are presented on the hero detail screen one after the other; when every
// card has flipped the player summons again from the same banner or goes back to the tavern,
// which shows the rewards gathered meanwhile. Part of the tavern screen and destroyed with it
// (the router clears `instance`). Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/M_Hero.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shop/M_Banner.h"

namespace engine {
class Button;
class ClipPlayer;
class Image;
class Template;
class Text;
}  // namespace engine
class HeroSMcard;
class specialSummon;

class SummonScene : public engine::Behaviour {
public:
    enum SMtype : std::int32_t { SM1 = 1, SM10 = 10 };
    static constexpr std::size_t kTenCards = 10;
    /// Length of the intro clips "1TimeSM" and "10TimeSM": their end makes the cards tappable.
    static constexpr float kIntroSeconds = 1.0f;
    /// When in the intro the cards land with their sound.
    static constexpr float kIntroSoundSeconds = 0.3f;
    /// The open-all button rests this long after a press.
    static constexpr float kOpenRestSeconds = 0.5f;

    static SummonScene* instance;

    std::int32_t type = SM1;
    std::shared_ptr<M_Banner> m_Banner;
    std::int32_t count = 0;  // flip ends of the ten-summon so far
    std::int32_t dealt = 0;  // cards dealt by the last answer
    bool autoOpen = false;
    std::vector<std::shared_ptr<M_Hero>> listNewHero;
    /// The intro clip playing ("" when none) and the last clip of the shake animation.
    std::string introClip;
    std::string shakeClip;

    engine::ObjRef<engine::GameObject> block;
    /// Plays the intro clips, whose events call showCardAnimSound and onEndAnim; it sits on the
    /// reveal's own object, where those methods are registered.
    engine::ObjRef<engine::ClipPlayer> animNode;
    /// Plays the screen shake "scene_shake".
    engine::ObjRef<engine::ClipPlayer> anim;
    engine::ObjRef<engine::GameObject> SM1Node, SM10Node;
    engine::ObjRef<HeroSMcard> SM1card;
    std::array<engine::ObjRef<HeroSMcard>, kTenCards> SM10Arr;
    engine::ObjRef<engine::Button> OpenBtn, reSummonBtn, backBtn;
    engine::ObjRef<engine::Image> reSummonIcon, bannerIcon;
    engine::ObjRef<engine::Text> reSummonTxt, bannerTxt, diamondTxt;

    /// The special summon panel when it exists and is showing (the summon uses the card).
    static specialSummon* specialPanel();

    /// Deals the answer's kinds, in answer order.
    void setData(const std::vector<std::string>& ids);
    void ReAnim();
    void onEndAnim();
    void Open();
    /// A card's flip has ended.
    void checkOpen();
    void reSummon();
    void onBack();
    void updateMoney();
    void checkNewHero();
    void showCardAnimSound();
    void playSceneShake();

    /// The cards dealt by the last answer, in order.
    std::vector<HeroSMcard*> dealtCards() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void showCounters();
    void playIntro(const char* clip);
    void unlockBack();
    void setReSummonOffer();
    engine::RoutineHandle openRest_;
};
