#pragma once
// The arena defence setup: the twin of the battle setup for the team other players fight in
// the arena. Own heroes only (no enemy side, mercenaries, map bonus, sage skills, tutorial or
// launch); its start button stores the formation (16019, type 7) and goes back to the arena
// screen. The arena screen's defence team mirrors the formation. `instance` is the first one
// created. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"
#include "battle/HeroDraggable.h"
#include "battle/ItemFilterBattle.h"
#include "data/M_Character.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class C_HeroLH;
class ItemIconTeamBonus;

class SetupBattlteArenaUI : public engine::Behaviour {
public:
    using Record = std::shared_ptr<M_Character>;
    using Records = std::vector<Record>;
    using TeamDict = std::map<std::string, Record>;

    /// What this screen needs of the arena screen, filled while it exists.
    struct ArenaScreen {
        /// `ArenaUI.dictDataHeroTeam`: the defence formation by hash.
        std::function<TeamDict*()> dictDataHeroTeam;
        /// Shows the arena's main panel with the team power on the player's rank card.
        std::function<void(double power)> ShowMainUI;
    };
    static ArenaScreen arena;
    static engine::ObjRef<SetupBattlteArenaUI> instance;

    Records lstYourHero;
    std::vector<std::string> lstHashYourTeam;
    std::vector<std::string> lstCurHashYourTeam;
    std::map<std::string, engine::ObjRef<C_HeroLH>> dictHeroLH, dictHeroLHById;
    std::map<std::string, engine::ObjRef<engine::GameObject>> dictObjHeroTeam;
    TeamDict dictDataHeroTeam;
    FilterRows filters;
    std::string kdFilter = "all";
    std::string elFilter = "all";
    double powerTotal = 0.0;
    double m_powerTeam = 0.0;
    FormationHolders posL;

    const engine::Template* heroLHPrefab = nullptr;
    engine::ObjRef<engine::Transform> boxContentHero, boxFilterKingdom, boxFilterElement;
    engine::ObjRef<engine::ScrollRect> scrollHeroLH;
    FilterRows::Prefab itemFilterPrefab;
    engine::ObjRef<engine::GameObject> boxNoti, CanvasEffectBonus;
    engine::ObjRef<ItemIconTeamBonus> itemIconTeamBonus;
    engine::ObjRef<engine::Text> txtPowerTeam;
    engine::ObjRef<engine::Image> imgBackgroup;
    engine::ObjRef<engine::Button> btnStartBattle;

    void SetDataScreen(const Records& listYourHero, const std::vector<std::string>& listHash);
    void EventTouchHero(engine::GameObject* fighterObject);
    void ExecuseTouchHero(Record record);
    void RequestUpdateTeam();
    /// The team array: slot i sends position i.
    TeamArray BuildTeamArray() const;
    void ExcuseFilter(const std::string& type, const std::string& id);
    void NextScroll();
    void PreScroll();
    void ShowBoxTeamBonus();
    void ClearTeam();
    void OnBack() {}

    /// The screen under the arena screen's object, hidden; its five slots are built in.
    static SetupBattlteArenaUI* build(engine::Transform* parent);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void reloadList(Records list);
    void place(const Record& record, int slot);
    void remove(const Record& record);
    void lockSameKind(const Record& record, bool lock);
    void showRing(const Record& record, bool show);
    void clearFormation();
    void showTeamBonus();
    void setPowerText();
    TeamDict* arenaTeam() const;
};
