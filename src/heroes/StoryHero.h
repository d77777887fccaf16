#pragma once
// The story panel of the hero screens: a kind's name, description, story model and story
// text, and its one-off story reward (16011). The mode and index are read once when the
// panel is created, the panel filled once when it starts. The kind: in catalogue mode the
// entry at `index` of GameManager::heros; for an owned hero (mode user) the detail screen's
// owned hero's kind; otherwise the panel's own `hero`. A kind with bnStory 0 or less has no
// reward box. Main thread only.

#include <memory>

#include "heroes/M_Hero.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shell/C_Enum.h"

namespace engine {
class GameObject;
class Template;
class Text;
}  // namespace engine

class StoryHero : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/StoryHero";
    static constexpr const char* kModelFolder = "Prefabs/HeroHI";

    std::shared_ptr<M_Hero> hero;
    std::int32_t index = 0;
    C_Enum::status status = C_Enum::status::no;
    engine::ObjRef<engine::Text> nameHero, elementHero, storyHero, numbReward;
    engine::ObjRef<engine::GameObject> BoxReward;
    engine::ObjRef<engine::GameObject> posHeroST;

    void onTouchReward();
    void LoadAnim();
    /// The kind this panel shows in its mode (none when the mode's source has none).
    std::shared_ptr<M_Hero> kindToShow() const;

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void Start() override;
};
