#pragma once
// The team setup screen before every fight the player starts: the own heroes (kingdom and
// element filters), friends' heroes as mercenaries, five formation slots, the enemy team, the
// map and team bonuses and the sage skill choice. Filled only from the setup data answer
// (16018); its start button sends the mode's fight request with the team array and opens the
// versus intro. One hero per kind and at most one mercenary stand in the formation.
// `instance` is the first one created. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"
#include "battle/HeroDraggable.h"
#include "battle/ItemFilterBattle.h"
#include "data/M_Character.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/M_SageSkill.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shell/C_Enum.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine
class C_HeroLH;
class ItemIconTeamBonus;
class PositionSetupHero;

class BattleSetupUI : public engine::Behaviour {
public:
    using Record = std::shared_ptr<M_Character>;
    using Records = std::vector<Record>;
    using Cells = std::map<std::string, engine::ObjRef<C_HeroLH>>;

    /// The battle modes of GameManager::typeBattle, as the ints it holds.
    enum ETeamType : std::int32_t {
        CAMPAIGN = static_cast<std::int32_t>(C_Enum::ETeamType::CAMPAIGN),
        TOWER = static_cast<std::int32_t>(C_Enum::ETeamType::TOWER),
        MONTER_HUNT = static_cast<std::int32_t>(C_Enum::ETeamType::MONTER_HUNT),
        MISSION_OUTPOST = static_cast<std::int32_t>(C_Enum::ETeamType::MISSION_OUTPOST),
        PVP_OFFLINE = static_cast<std::int32_t>(C_Enum::ETeamType::PVP_OFFLINE),
        DARK_GATE = static_cast<std::int32_t>(C_Enum::ETeamType::DARK_GATE),
        ARENA = static_cast<std::int32_t>(C_Enum::ETeamType::ARENA),
    };
    static constexpr float kCellScale = 0.9f;
    static constexpr float kEnemyScale = 0.8f;
    static constexpr int kFullTeamNoteMs = 1000;

    static engine::ObjRef<BattleSetupUI> instance;

    // State.
    Records lstYourHero;
    Records lstFriendHero;
    std::vector<std::string> lstHashYourTeam;
    std::vector<std::string> lstCurHashYourTeam;
    Cells dictHeroLH;
    Cells dictHeroLHById;
    Cells dictFriendHeroLH;
    std::map<std::string, engine::ObjRef<engine::GameObject>> dictObjHeroTeam;
    std::map<std::string, Record> dictDataHeroTeam;
    std::vector<engine::ObjRef<engine::GameObject>> listObjETeam;
    FilterRows filters;
    std::string kdFilter = "all";
    std::string elFilter = "all";
    double powerTotal = 0.0;
    double powerEnemyTotal = 0.0;
    engine::ObjRef<PositionSetupHero> posHeroSetup;
    bool isTut2 = false;
    bool isTut61 = false;

    // Widgets.
    std::function<PositionSetupHero*(engine::Transform*)> PosPrefab;
    engine::ObjRef<engine::Transform> PositionContent;
    const engine::Template* heroLHPrefab = nullptr;
    engine::ObjRef<engine::Transform> boxContentHero, boxFriendHero;
    engine::ObjRef<engine::ScrollRect> scrollHeroLH;
    engine::ObjRef<engine::Transform> boxFilterKingdom, boxFilterElement;
    std::function<ItemFilterBattle*(engine::Transform*)> itemFilterPrefab;
    engine::ObjRef<engine::GameObject> boxNoti;
    engine::ObjRef<ItemIconTeamBonus> itemIconTeamBonus, itemIconEnemyBonus;
    engine::ObjRef<engine::GameObject> CanvasEffectBonus, CanvasEA;
    engine::ObjRef<engine::Button> btnElementChart;
    engine::ObjRef<engine::GameObject> NodeListHero, NodeHeroFriend;
    engine::ObjRef<engine::GameObject> imgChooseAllies, imgChooseMerc;
    engine::ObjRef<engine::Text> txtPowerTeam, txtPowerEnemy, txtPwHide, txtStage, textMapBonus;
    engine::ObjRef<engine::Image> ImgMapBonus, imgBackgroup;
    engine::ObjRef<engine::GameObject> boxMapbonus;
    engine::ObjRef<engine::Button> btnAllies, btnMercenaries, btnStartBattle, btnSageSkill,
        btnChestReward;
    /// The sage skill dialog's object (a `DialogActiveSageSkills`), fed from the 16018 answer.
    engine::ObjRef<engine::GameObject> DialogActiveSageSkill;
    /// The mode screens built elsewhere: the tower floor being fought (empty while the tower
    /// screen does not exist) and the current dark gate event's turns left.
    static std::function<std::optional<std::int16_t>()> towerFloor;
    static std::function<std::int32_t()> darkGateTurnsLeft;

    // Operations of the answer's handler.
    void ResetUI();
    void SetUI();
    void SetDataScreen(const Records& listYourHero, const std::vector<std::string>& listHash,
                       const Records& listFriendHero,
                       const std::vector<M_SageSkill::M_Dependent>& listSageSkills);
    void SetDataBoxSageSkill(const std::vector<M_SageSkill::M_Dependent>& listSageSkills);
    void LoadHeroMercenaries(const Records& list);

    // The formation.
    FormationHolders& posL();
    void EventTouchHero(engine::GameObject* heroObject);
    void ExecuseTouchHero(Record record, bool isFriend);
    /// False when all five slots are taken (the full-team note shows).
    bool FillHeroToTeam(const Record& record);
    void RemoveHero(const Record& record);
    void InitHeroObj(const Record& record, int slot);
    void LockSameHeroPicked(const Record& record);
    void UnLockSameHeroPicked(const Record& record);
    void LockedHeroFriend(const Record& record, bool lock);
    void RefreshHero();
    void ShowEffectTeamBonus();
    /// The team array of the slots that hold a fighter, in slot order.
    TeamArray BuildTeamArray() const;

    // Lists and filters.
    void ShowBoxFiler();
    void ExcuseFilter(const std::string& type, const std::string& id);
    void ReloadListHero(Records list);
    void LoadListFriendHero(Records list);
    void FillInitEnemyTeam(const Records& list);

    // Buttons.
    void RequestUpdateTeam();
    void ExecuteBattle(const TeamArray& team);
    void OnBack();
    /// The start button takes taps again (a fight request that got no join).
    void AllowStart();
    void OnTouchAllies();
    void OnTouchMercenaries();
    void NextScroll();
    void PreScroll();
    void ShowBoxTeamBonus();
    void ShowBoxEA();
    void closeBoxEA();
    void toggleBoxMapBonus();
    void ShowDialogActiveSageSkills();
    void ShowRewardWhenVitory();
    void DisableButton(bool show);

    // Tutorial hooks.
    void TutClickGaandar();
    void TutSelectLeifHero();
    void TutClickBattle();
    void TutClickSageSkill();
    void TutClickElementChart();
    void TutMoveRizirez();
    void TutMoveErik();
    void DestroyHandTut();
    /// The tutorial's dialogue step.
    void SetTUTBattle();

    /// Level, highest first, then star, highest first; equal records keep their order.
    static void SortHeroes(Records& list);

    /// The whole view built in code under the battle object.
    static BattleSetupUI* build(engine::Transform* battle);
    /// Becomes `instance` unless one is set, and takes the answer's hooks.
    void claimInstance();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    C_HeroLH* makeCell(engine::Transform* parent, const Record& record, bool isFriend);
    void clearCells(Cells& cells, engine::Transform* content);
    void setPowerText();
    void setEnemyPowerText();
    void placeEnemy(const Record& record, engine::Transform* position);
    void setGround(const engine::ObjRef<engine::Image>& ground, bool show, std::int32_t star);
    void setGroundStar(const Record& record, bool show);
    bool kindInFormation(const std::string& heroId) const;
    void showMapBonus();
    void computeTutorialFlags();
    void startTutorial();
    void tutorialReactions(const Record& record);
    void pointHandAtCell(const std::string& heroId);
    void pointHandAt(engine::GameObject* target);
    void moveHandLoop(int fromSlot, int toSlot);
    void TutSelectErikHero();
    void selectTab(bool allies);
};
