#pragma once
// The guided first-time experience and the keeper of the player's tutorial progress.
//
// Progress has two forms, both in GameManager::m_User: the stage string "curSEV,curTUT,curDIA,
// curIdx" (empty for a player who never started) and the finished list listTutSuccess (each
// tutorial number at most once, -1 once the tutorial started; complete at kCompleteCount
// entries). Every change is sent to the server (user 1021) and kept in the record even when
// the send is dropped.
//
// One persistent object, created by the screen router from the tutorial template: a later
// copy destroys its own object. Screens test `instance` before any tutorial step: without a
// manager no tutorial runs. The manager also owns the pointing hand and the lifting of pointed
// objects above the input blocker (canvases, raycasters and skeleton orders it changed are
// recorded and put back by Clear). Main thread only.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/C_Enum.h"

namespace engine {
class Button;
class Canvas;
class ClipPlayer;
class GraphicRaycaster;
class InputField;
class SkeletonAnimation;
class Text;
}  // namespace engine
class DialogueTrigger;
class SEV_tutorial;

class TutorialManage : public engine::Behaviour {
public:
    /// The finished list is complete with every tutorial number plus -1.
    static constexpr std::size_t kCompleteCount = 14;
    /// Sorting orders of lifted objects (the raised form for a second layer).
    static constexpr int kLiftOrder = 107;
    static constexpr int kLiftOrderRaised = 108;
    /// The music looped under the referral panel and the guided steps.
    static constexpr const char* kGuidedTrack = "42";

    static TutorialManage* instance;

    /// Screens of other features the steps point into; each fills its lookup while it exists.
    struct Screens {
        /// The campaign screen points the hand at its battle button.
        std::function<void()> campaignBattleHand;
    };
    static Screens screens;

    // Progress.
    std::int32_t curSEV = -1;       // story intro: -1 none, 1 referral shown, 2..17 pages, 0 over
    std::int32_t curTUT = -1;       // the guided sequence; 0 after the guided part ended
    std::int32_t curDIA = -1;       // dialogue progress; every save writes 0
    std::int32_t curIdx = -1;       // the step as last saved
    std::int32_t currentIndex = 1;  // the live step of the current sequence
    bool isFullCampaign = false;
    bool isLogInSecond = false;

    // The template's objects (shown by activating them).
    engine::ObjRef<engine::GameObject> TUT;  // the step panel
    engine::ObjRef<engine::Text> dialogue;
    engine::ObjRef<engine::Button> next;
    engine::ObjRef<engine::Button> BGnext;
    engine::ObjRef<engine::GameObject> referral;
    engine::ObjRef<engine::GameObject> input;
    engine::ObjRef<engine::InputField> inputField;
    engine::ObjRef<engine::GameObject> SEV;
    engine::ObjRef<engine::GameObject> boxPixie;
    engine::ObjRef<engine::GameObject> pnlBlock;
    engine::ObjRef<engine::GameObject> blockingRay;
    engine::ObjRef<engine::ClipPlayer> transition;  // clips "showSEV" and "HideSEV"
    engine::ObjRef<DialogueTrigger> DialogTrigger;
    /// Buttons that close the pixie box in the home header tour.
    std::vector<engine::ObjRef<engine::Button>> bts;
    /// Development switch: applyTestSwitch jumps to sequence testNum.
    bool test = false;
    std::int32_t testNum = 0;
    /// Template path of the pointing hand.
    std::string HandTutorial;
    /// The hand now shown, or none.
    engine::ObjRef<engine::GameObject> hand_tut;
    bool isLoopAnim_Hand = false;
    /// The running hand move of the drag loop.
    engine::RoutineHandle loopCoroutine;

    // Progress.
    /// True when `tut` is in the finished list.
    bool CheckEndTut(std::int32_t tut) const;
    bool CheckEndTut(C_Enum::TUTORIAL tut) const;
    /// The stage string of the current progress fields.
    std::string StageText() const;
    /// curDIA = 0, curIdx = currentIndex; writes the stage into the player record and sends it
    /// with the finished list; analytics event curTUT + "-" + curIdx.
    void UpdateStageTutorial();
    /// Marks `tut` finished, then ExecuteEndTut.
    void UpdateListTutSuccess(std::int32_t tut);
    /// Marks `tut` finished in the player record and sends stage and list; an already finished
    /// number is a logged warning and sends nothing. Works without a manager.
    static void UpdateListTutSuccessStatic(std::int32_t tut);
    /// With a complete finished list: the tutorial-complete analytics event and the manager's
    /// object destroyed.
    void ExecuteEndTut();
    /// Resumes from the stored progress; a stage that is not four integers is a logged error
    /// and shows nothing.
    void OnLoadTUT();

    // Panels.
    /// Hides the pixie box, the hand and the input blocker (a dropped connection).
    void SetDefault();
    void SetPnlBlock(bool show);
    /// Shows the pixie box (isShow) and the step panel (isTUT) or the referral panel; the
    /// referral panel sets curSEV = 1 and saves.
    void showDialoguePixie(bool isShow, bool isTUT);
    /// The step engine: hides the hand, shows the step's text "TUT<curTUT>_<currentIndex>" and
    /// performs the step's action.
    void setPixieDiaLogue();
    /// The next button: the following step, saved, then the step engine.
    void onNext();
    /// Referral hidden, step panel shown with the step text and the player's display name.
    void SetTUT();
    /// The naming step: pixie box, name input and step panel with the text "TUT1_2".
    void ShowDialogRename();
    /// Sends the display-name change when the input holds a name.
    void setName();
    /// The display-name reply arrived: the next buttons take touches again.
    void handleSetName();
    /// A successful display-name reply: handleSetName, RENAME marked finished, and when
    /// `endTutorial` (the naming was the whole tutorial) the progress zeroed, saved and the
    /// manager destroyed.
    void OnRenamed(bool endTutorial);
    /// true: plays "showSEV"; false: curTUT = 1 and plays "HideSEV".
    void showSEV(bool show);
    /// The story's skip: with curTUT at 1 the story hides and the guided music starts.
    void onSkip();
    /// Animation events of "showSEV" and "HideSEV": the story screen comes up; the story
    /// goes and the naming sequence opens at step 1.
    void OnStoryShown();
    void OnStoryHidden();
    /// The referral step is over (code accepted or skipped): the story starts, REFERRAL done.
    void OnReferralOver();
    /// The battle screens' scripted moments: the pixie box and the current step.
    void SetTUTBattle();
    /// Back to step 1, saved; the input blocker goes.
    void hideTUTBattle();
    /// A tutorial fight (3, 6 or 9) joined: its sequence from step 1, auto play off, input
    /// blocked.
    void OnTutorialFightJoin(std::int32_t fight);
    /// A tutorial fight played to its end: marked finished, input free.
    void OnTutorialFightEnd(std::int32_t fight);
    /// After an action list: the fights' tap steps (6 at 4 and 7, 9 at 5) show the pixie.
    void OnTutorialTurnResumed(std::int32_t fight);
    void showHomeScene();
    void hideHomeScene();
    /// The pack progress (0 to 1) on the story's download box.
    void UpdateDownload(float percent);
    /// Hands over to the dialogue trigger: "Campaign" starts the script of the current
    /// station, "HomeGame" the home script.
    void showDialogueSystem(const std::string& nameScene);
    void ShowDialogueSystemEndStage();
    /// Call targets without effect.
    void ShowDialogSystem() {}
    void hideTut() {}
    /// With `test` set: the hand and blocker go and sequence testNum shows from step 1.
    void applyTestSwitch();

    /// Saves made while not logged in are kept and sent once after the next login.
    static bool hasPendingSave();
    static void resendPendingSave();

    // The hand and lifting.
    /// The hand on root, the blocker shown; lifts root when objs is empty, else every element.
    void ShowHandTut(engine::GameObject* root, std::span<engine::GameObject* const> objs);
    /// The hand on root only (no blocker, no lift); layer -1 keeps the hand's own order.
    void ShowHandTut(engine::GameObject* root, int layer);
    /// The hand on root, the blocker shown; root lifted raised only when it has a canvas or a
    /// mesh renderer, every element of objs lifted.
    void ShowHandTut_RootIsChild(engine::GameObject* root,
                                 std::span<engine::GameObject* const> objs);
    /// The hand on root, the blocker shown; root lifted, and raised the elements of objs that
    /// have a canvas or a mesh renderer.
    void ShowHandTut_RootIsParent(engine::GameObject* root,
                                  std::span<engine::GameObject* const> objs);
    void Show_Hand(engine::GameObject* go, int layer);
    void Hand_Hide();
    /// A drag hint: the hand goes from Start to End in kHandMoveSeconds, again and again,
    /// until Hand_Hide. nocanvas shrinks it for world-space targets. Callers start it.
    static constexpr float kHandMoveSeconds = 1.0f;
    engine::Routine Hand_MoveLoop(engine::GameObject* Start, engine::GameObject* End,
                                  bool nocanvas);
    /// Lifts root above the blocker at kLiftOrder; a null root is a logged warning.
    void Raycast(engine::GameObject* root);
    /// As Raycast (kLiftOrderRaised when increaseSorting); nothing when isChild or null.
    void RaycastH(engine::GameObject* root, bool isChild, bool increaseSorting);
    /// Undoes every lift (objects destroyed meanwhile are skipped) and hides the blocker.
    void Clear();
    void enableBlockingRay(bool show);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void loopGuidedTrack();
    struct CanvasRecord {
        engine::ObjRef<engine::Canvas> canvas;
        bool overrideSorting = false;
        int sortingOrder = 0;
    };
    struct SkeletonRecord {
        engine::ObjRef<engine::SkeletonAnimation> animation;
        int sortingOrder = 0;
    };

    void lift(engine::GameObject* root, int order);
    /// The battle screen's scripted moment for the current step; false when none applies.
    bool battleMoment();
    /// Release: pixie and blocker hidden, swiping on.
    void releaseBattleInput();
    /// The hand on fighter id's skill position, when that fighter is on the field.
    void pointAtFighter(const std::string& id);
    /// Home header tour: the pixie's close buttons point at the step's header element.
    void armHeaderTour();
    void pointAtCottage();
    void onHeaderTourClick();
    static engine::Routine moveLoop(engine::ObjRef<TutorialManage> self,
                                    engine::ObjRef<engine::GameObject> start,
                                    engine::ObjRef<engine::GameObject> end, std::uint32_t loop);
    void startNewTutorial();
    /// Translation of "TUT" + curTUT + "_" + currentIndex into the step text.
    void showStepText();
    void setNextInteractable(bool interactable);
    static void setShown(const engine::ObjRef<engine::GameObject>& object, bool shown);

    std::vector<std::uint32_t> tourListeners;  // one per button of bts
    std::uint32_t handLoop_ = 0;               // the drag loop that drives the hand
    std::vector<engine::ObjRef<engine::GraphicRaycaster>> lstRc;
    std::vector<CanvasRecord> lstCv;
    std::vector<CanvasRecord> lstOldCv;
    std::vector<SkeletonRecord> lstAnim;
};
