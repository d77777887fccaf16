#pragma once
// The battle statistics panel: the fighters of one side at a time (two tabs), heroes apart
// from sages and celestial beasts, each row's bars scaled to the largest value of its column
// over both sides; with the player's avatar, level and name and the stage label. The first
// panel made registers itself as `instance`. Main thread only.

#include <string>

#include "battle/M_Statistical.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class ParamArray;
class Template;
class Text;
}  // namespace engine

class BoxStatistical : public engine::Behaviour {
public:
    static BoxStatistical* instance;
    static constexpr const char* kTemplate = "Prefabs/Battle/BoxStatistical";
    static constexpr const char* kDefaultAvatar = "Sprites/Avatar/Av_profile/stT1015";

    engine::ObjRef<engine::GameObject> boxListHero;
    engine::ObjRef<engine::GameObject> boxListSageCelestal;
    std::string itemStatisticalPref;
    engine::ObjRef<engine::Button> btnAllies, btnEnemy;
    engine::ObjRef<engine::Image> imgAvatar;
    engine::ObjRef<engine::Text> txtLevel, txtName, txtStage;
    M_Statistical::Side dictTeamAllies, dictTeamEnemies, dictAll;
    std::string keyOfMaxValueDamage, keyOfMaxValuehp, keyOfMaxValuedTk;

    /// Fills the three maps and finds the actors with the largest figures (ties: the later).
    void SetDataStatistical(const engine::ParamArray& entries);
    void UpdateTextStage(const std::string& stage);
    void ShowBoxAllies();
    void ShowBoxEnemies();
    void onTouchBtnAllies() { ShowBoxAllies(); }
    void OnTouchBtnEnemy() { ShowBoxEnemies(); }

    /// The panel's widget tree with every field bound, hidden (the template builder).
    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void showSide(const M_Statistical::Side& side, bool allies);
    /// The figure of the record under key in dictAll; 0 when there is none.
    std::int32_t maximumOf(const std::string& key, std::int32_t M_Statistical::*figure) const;
};
