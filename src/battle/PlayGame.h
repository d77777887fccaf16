#pragma once
// The battle scene's controller: owns the fighter views of a fight by actor id, receives the
// server's action lists from the turn-packet reader and plays them back one action at a time,
// each only when every fighter stands idle, every hit of the previous skill has landed and the
// board is still. Around it: the player's skill and target requests, the will-fight markers,
// the dark-gate totals with their event candy, the tutorial's living-fighter question and a
// diagnostic overlay.
//
// One instance (`instance`), on the battle view; set up each time the view is shown. Waits are
// plain seconds, except the 0.6 s before the result, which is divided by the game speed.
// Starting a routine runs its first step inside the starter; playback relies on it (a skill's
// child actions are sorted out before the list loop goes on). Main thread only.
//
// Sections: scene data; run-time state; received from the turn-packet reader; playback
// (PlayGame.cpp, PlayGameSkill.cpp); scene extras (PlayGameExtras.cpp).

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/M_Action.h"
#include "heroes/M_ElmHero.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/net/ParamObject.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class C_BtnScaleTime;
class C_IconCandy;
class C_TextLerp;
class I_Control;
class I_HeroControl;
class I_SageControl;
class M_Character;
class M_Sage;

class PlayGame : public engine::Behaviour {
public:
    static PlayGame* instance;

    using ViewRef = engine::ObjRef<engine::Behaviour>;
    using Anchors = std::array<engine::ObjRef<engine::GameObject>, 5>;
    using Team = std::vector<std::shared_ptr<M_Character>>;

    /// The template of a fighter whose own is missing or refused.
    static constexpr const char* kFallbackHero = "Prefabs/Hero/T1011";
    /// Energy every sage's active skills get when a new turn starts.
    static constexpr std::int32_t kTurnSageEnergy = 20;
    /// The wait before the result is handed over, divided by the game speed.
    static constexpr float kResultDelay = 0.6f;
    /// Plain seconds after a skill's actor is idle again before the hits it never landed land.
    static constexpr float kMissedHitsGrace = 1.0f;
    /// The longest plain wait for that actor to be idle again.
    static constexpr float kMissedHitsLongestWait = 10.0f;

    // ----- scene data ----------------------------------------------------------------------
    engine::ObjRef<engine::GameObject> positionHero;  // the field; fighters ready only while active
    Anchors posL, posR, posRDR, posREN, posRMT;
    engine::ObjRef<engine::GameObject> pointML, pointMR;
    ViewRef sageLObj, sageRObj, celLObj, celRObj;  // I_SageControl views
    engine::ObjRef<C_BtnScaleTime> btnTimeScale;
    // Extras.
    std::string targetEnemyPrb, targetTeamPrb;                 // marker templates
    engine::ObjRef<C_TextLerp> txtTotalDamage, txtTotalDeath;  // count instead of jumping
    engine::ObjRef<engine::Text> txtTotalCandy;
    engine::ObjRef<C_IconCandy> IconCandy;  // the candies fly to it
    std::string CandyPrb, CandyPrb2;        // flying candy templates (CandyPrb2 in DarkRealm)

    /// Starts a flying candy's flight from `from` to `to` (the candy effect fills it).
    static std::function<void(engine::GameObject& candy, engine::Vec3 from, engine::Vec3 to)>
        initCandy;

    // ----- run-time state ------------------------------------------------------------------
    std::map<std::string, ViewRef, std::less<>> Objs;
    std::map<std::string, std::vector<M_ElmHero>, std::less<>> dicElmHero;
    std::deque<std::shared_ptr<ActionList>> queueActions;
    bool isPlay = false;
    bool getAction = false;
    bool turn = true;
    std::int32_t check = 0;
    std::int32_t Beaten = 0;
    std::int32_t Buffed = 0;
    std::uint32_t skillsStarted = 0;  // tells one skill's pending hits from the next one's
    std::vector<ViewRef> targets, targetBuffs, dfTargets;
    std::vector<std::string> idTargets, idTargetBuffs, idTanks;
    std::map<std::string, std::string, std::less<>> tankeds;
    std::map<std::string, engine::ObjRef<engine::GameObject>, std::less<>> shields;
    std::optional<engine::ParamObject> sfsEndGame;
    std::int32_t countActions = 0;
    std::int32_t countEndGame = 0;
    bool isEmpty = false;
    bool isCallBoardPz = false;
    std::int32_t countPlay = 0;
    std::int32_t sumPlay = 0;
    std::string status = "NULL";
    engine::RoutineHandle preUpdate, update;
    // Extras.
    std::string targetEnemyId = "null", targetTeamId = "null";
    engine::ObjRef<engine::GameObject> targetEnemyObj, targetTeamObj;
    std::vector<std::string> wFarr;
    std::int32_t totalDamage = 0, totalDeath = 0, currCandy = 0, totalCandy = 0;
    std::string Candy;
    bool isShowGUI = false;

    // The candy table: row i applies to the first i whose threshold the damage total reaches.
    static constexpr std::array<std::int32_t, 6> arrD{5000000, 2000000, 1000000, 500000, 250000, 0};
    static constexpr std::array<std::int32_t, 6> numD{199, 149, 116, 83, 50, 0};
    static constexpr std::array<std::int32_t, 6> coiD{100000, 60000, 30000, 15000, 7500, 5000};
    /// Candies a damage total earns by the table (0 below every threshold).
    static std::int32_t candiesFor(std::int32_t damage);

    // ----- lookups -------------------------------------------------------------------------
    /// The view under the actor id, or null (no entry, or its object is gone).
    I_Control* view(std::string_view actorId) const;
    I_HeroControl* heroView(std::string_view actorId) const;
    static I_Control* control(const ViewRef& ref);
    static I_HeroControl* hero(const ViewRef& ref);
    static I_SageControl* sage(const ViewRef& ref);
    /// The play flag of the fight: every received list has been taken and the end has come.
    bool playedToEnd() const;

    // ----- received from the turn-packet reader --------------------------------------------
    void RecTeam(Team teamL, Team teamR);
    void RecSage(const M_Sage* sageL, const M_Sage* sageR);
    void RecCel(const M_Sage* celL, const M_Sage* celR);
    void RecFightting(ActionList actions, ActionList befores, bool isCheckEmpty);
    void RecEndGame(const engine::ParamObject* end);
    void RecWillFight(std::vector<std::string> ids);

    // ----- element groups ------------------------------------------------------------------
    void AddElmhero(const M_Character& fighter, engine::Vec3 position);
    void RemoveElmHero(const M_Character& fighter);

    /// Readiness: the field is active and every fighter answers IsPlay.
    void ChangeTurn();

    // ----- scene extras --------------------------------------------------------------------
    void RequestSageSkill(const std::string& SSid);
    void RequestCelSkill();
    void RequestHeroSkill(const std::string& actor_id);
    /// Plays the next recorded move answer in a replay; sends nothing in a live fight.
    void RequestEatPuzzle();
    void RequestTarget(const std::string& actor_id, bool isTeam);
    engine::GameObject* GetASObj(std::int32_t idx);
    void ShowWF();
    void ResetWF();
    void IncreaseTotalDamage(std::int32_t damage, engine::Vec3 position);
    void IncreaseTotalDeath(std::int32_t death, engine::Vec3 position, std::int32_t numberCandy);
    void IncreaseCandy(std::int32_t candy);
    engine::Routine _CreateCandy(engine::Vec3 position, std::int32_t length);
    void iCreateCandy(engine::Vec3 position, const std::string& candyTemplate);
    /// The first id whose view is a living hero, or nothing.
    std::optional<std::string> CheckDie(const std::vector<std::string>& actorIds) const;
    /// The overlay's seven lines, top first.
    std::array<std::string, 7> diagnosticLines() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // Playback (PlayGame.cpp).
    void SetUpScene();
    engine::RoutineHandle startRoutine(engine::Routine routine);
    engine::Routine _preUpdate();
    engine::Routine _Update();
    engine::Routine _Init(Team teamL, Team teamR);
    engine::Routine _InitTeam(Team fighters, Anchors anchors);
    engine::Routine _EndVS();
    engine::Routine _Play(std::shared_ptr<ActionList> list);
    engine::Routine _EndFight(ActionPtr node);
    engine::Routine _WaitIdle(engine::ObjRef<engine::Behaviour> view);
    /// What _WaitIdle waits for holds already; checked first, since a wait allocates a frame.
    static bool idle(const ViewRef& view);
    engine::Routine _ShowBoardAgain();
    void runNextTurn();
    void RemoveAt(ActionList& list, std::size_t index);
    void ResetSkill();
    void ReturnManaAs();
    bool stopped() const;
    I_HeroControl* createFighter(const M_Character& fighter, engine::GameObject& anchor);
    void recSageView(const ViewRef& view, const M_Sage* record);

    // A skill (PlayGameSkill.cpp).
    engine::Routine _SKILLING(std::string actorId, ActionPtr node, ViewRef actorView,
                              std::shared_ptr<ActionList> list);
    engine::Routine _TANKED(ActionPtr skill);
    engine::Routine _LandMissedHits(std::uint32_t skill, ViewRef actorView);
    void FindIdTank(const ActionList& children);
    void FindActionOfTarget(ActionList& children, ActionList& list);
    void FindActionOfDFTarget(ActionList& children);
    void FindActionOfActor(const std::string& actorId, ActionList& children);
    void FindActionOfTank(const std::string& actorId, ActionList& children);
    void FindActionOther(const ActionList& children) const;
    static bool CheckIsSkill(const M_Action& child, const ActionList& children);
    void putView(std::vector<ViewRef>& views, const std::string& actorId);
    /// Queues a child's change on the view; false for an id it does not apply.
    bool pushChange(const M_Action& child, const ViewRef& view, bool withDie);
    static void applyQueued(const ViewRef& view);

    // Extras (PlayGameExtras.cpp).
    void ResetExtras();
    /// Destroys the side's old marker and makes the new one on the fighter's skill anchor;
    /// null when the fighter or the template is missing.
    engine::GameObject* placeMarker(const engine::ObjRef<engine::GameObject>& marker,
                                    const std::string& markerTemplate, const std::string& actorId);
    void drawOverlay();
    std::vector<engine::ObjRef<engine::Text>> overlayLines_;
};
