#pragma once
// The hero avatar cell: portrait, frame by star tier, kingdom, element and level, with the
// marks list screens switch (chosen, lock, plus, highlight, mercenary) and an optional red
// dot. Fills from a battle character, an owned hero or a hero kind. A sprite that cannot be
// found leaves the image as it was. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/M_Character.h"
#include "heroes/M_Hero.h"
#include "heroes/M_HeroCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shell/C_Enum.h"

namespace engine {
class Image;
class Text;
class Template;
}  // namespace engine
class C_Node;

class C_HeroLH : public engine::Behaviour {
public:
    using Callback = std::function<void(std::shared_ptr<M_HeroCache>)>;

    /// Frame tier by star, stars 0 to 11: (star + 1) / 2.
    static constexpr std::array<int, 12> star2color = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6};

    engine::ObjRef<engine::Image> fAvatar;  // frame "Sprites/AvBackGround/CBC" + tier
    engine::ObjRef<engine::Image> avImg;    // star overlay, even star counts only
    engine::ObjRef<engine::Image> bAvImg;
    engine::ObjRef<engine::Image> avImg2;
    engine::ObjRef<engine::Image> kingdomImg;
    engine::ObjRef<engine::Image> elementImg;
    engine::ObjRef<engine::Image> avatarImg;
    engine::ObjRef<engine::Text> lvTxt;
    engine::ObjRef<engine::GameObject> imgChoose;
    engine::ObjRef<engine::GameObject> imgChoose1;
    engine::ObjRef<engine::GameObject> imgLock;
    engine::ObjRef<engine::GameObject> noti;
    engine::ObjRef<engine::GameObject> plus;
    engine::ObjRef<engine::GameObject> nodeAnim;
    engine::ObjRef<engine::GameObject> imgMercenaries;
    /// The cell's red-dot badge (a C_Node). Held as a Behaviour: C_Node's notice-id field
    /// `id` hides the object id that a typed handle needs.
    engine::ObjRef<engine::Behaviour> notiNode;
    C_Node* badge() const;
    /// Placeholder portrait of an ascension slot.
    std::string AscensionDefault = "Sprites/Avatar/atT1000";

    std::shared_ptr<M_HeroCache> hero;
    std::shared_ptr<M_Character> character;
    Callback callback;
    bool isDim = false;
    bool isFriend = false;

    void SetCharacter(std::shared_ptr<M_Character> shown);
    void Set(std::shared_ptr<M_HeroCache> owned, bool isNoti);
    void Set(const M_Hero& kind, C_Enum::status mode);
    void setAscensionDefault(std::shared_ptr<M_HeroCache> owned);
    void UpdateLevel(std::int32_t level);
    /// Level text tinted (0.3, 0.97, 1) when blessed, white otherwise.
    void UpdateColorLevel(bool blessed);
    /// Every layer white at half alpha when dim, full otherwise.
    void setColorDim(bool dim);
    void ChooseHero(bool show);
    void Choose1(bool show);
    void lockHero(bool show);
    void showNoti(bool show);
    void showPlusIcon(bool show);
    void showAnim(bool show);
    /// The hint clip kHintClip on the card, looping while `play`; cards without the clip
    /// player of the template ignore it.
    void playHint(bool play);
    static constexpr std::string_view kHintClip = "heroAvahint";
    void Show();
    void resetUi();
    void SetCallback(Callback onClick) { callback = std::move(onClick); }
    /// Runs the click action with the owned hero shown (none for a character or a kind).
    void OnClick();
    void SetHeroFriend(bool friendHero) { isFriend = friendHero; }

    /// The cell's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

private:
    void setFrameTier(int tier);
    void setKingdomAndElement(const std::string& kingdom, const std::string& element);
    void setLevelText(std::int32_t level);
};
