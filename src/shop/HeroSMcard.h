#pragma once
// A hero card: portrait "Sprites/Tavern/heroAV/tv_" + kind id, the rarity label of the kind's
// star, the back shown while the tavern is open, and the cover `hide` that the roster shows
// over kinds never owned. In the summon reveal a card flips: each rarity and mode plays its
// own timed sequence (effects, sounds, the new-hero test), and the end of the flip clip tells
// the reveal. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "heroes/M_Hero.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Image;
class Template;
class Text;
}  // namespace engine

class HeroSMcard : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/HeroSMcard";
    static constexpr const char* kPortraitFolder = "Sprites/Tavern/heroAV";
    static constexpr const char* kPortraitPrefix = "tv_";
    static constexpr const char* kBackFolder = "Sprites/Tavern/kingdomCard";
    /// Length of the flip clips "LatBai1" and "LatBai10": their end is the flip's end.
    static constexpr float kFlipSeconds = 0.5f;
    static constexpr const char* kGreenSound = "Sounds/Misc_UI/UI_sound/Summon_Green_01";
    static constexpr const char* kBlueSound = "Sounds/Misc_UI/UI_sound/Summon_Blue_01";
    static constexpr const char* kPurpleSound = "Sounds/Misc_UI/UI_sound/Summon_Purple_01";

    /// Rarity classes by base star: common 0, epic 1 and 2, legendary 3 and above.
    enum class Rarity : std::uint8_t { Common, Epic, Legendary };

    std::shared_ptr<M_Hero> m_Hero;  // the kind shown
    std::int32_t star = 0;
    std::int32_t type = 1;  // 1 single, any other value ten
    bool is_open = false;
    engine::ObjRef<engine::Image> HeroSprite;
    engine::ObjRef<engine::Text> starName;
    engine::ObjRef<engine::GameObject> backview;
    engine::ObjRef<engine::Image> backImage;
    engine::ObjRef<engine::GameObject> blueBorder, purpleBorder;
    engine::ObjRef<engine::GameObject> hide;  // the cover
    engine::ObjRef<engine::Button> button;
    /// The clip playing ("nonAnim", "LatBai1", "LatBai10", "blueBorder", "card_shake") and
    /// the last trigger of the effect machine ("normal", "epic", "legend").
    std::string clip;
    std::string fxTrigger;

    /// Fills the card from the kind table; an unknown id gives a blank common card (logged).
    void setData(const std::string& id);
    void setHide(bool hidden);
    /// Pressable again, borders off.
    void reset();
    /// The back for the summon in progress, while the tavern is open and active.
    void setBackView();
    /// Flips the card with its rarity's sequence.
    void Open();
    /// The flip clip has ended.
    void checkOpen();
    /// A tap runs `action` from now on.
    void setTapAction(std::function<void()> action);
    /// Whether a flip clip is still playing.
    bool flipping() const { return flipping_; }

    static Rarity rarityOf(std::int32_t star);
    static engine::GameObject* build(const engine::Template& source);

    // The steps of the flip sequences.
    void playClip(const char* name);
    void trigger(const char* name, const char* sound);
    void showHeroInfoOnTap();
    void newHeroTest();
    void newHeroCheck();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void stopRoutines();
    engine::RoutineHandle sequence_;
    engine::RoutineHandle flipEnd_;
    bool flipping_ = false;
};
