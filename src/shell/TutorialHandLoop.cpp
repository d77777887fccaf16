// The hand's parent-and-child lifts and its drag loop.

#include "data/C_Util.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/ui/Canvas.h"
#include "shell/GUIAnim_Event.h"
#include "shell/TutorialManage.h"

namespace {

/// Objects that draw on their own layer: a canvas, or a skeleton's mesh renderer.
bool drawsOnOwnLayer(const engine::GameObject* object) {
    return object && (object->getComponent<engine::Canvas>() ||
                      object->getComponent<engine::SkeletonAnimation>());
}

constexpr engine::Vec3 kWorldHandScale{0.01f, 0.01f, 1.0f};
constexpr int kWorldHandSortingOrder = 100;  // above the gems it points at

}  // namespace

void TutorialManage::ShowHandTut_RootIsChild(engine::GameObject* root,
                                             std::span<engine::GameObject* const> objs) {
    // Show_Hand has to run first: it goes through Hand_Hide and Clear, which would undo lifts made
    // earlier and hide the blocker again.
    Show_Hand(root, -1);
    setShown(blockingRay, true);
    // The root goes to 108 and the elements of objs to 107, so a root with its own layer stays
    // above the objects that contain it.
    if (drawsOnOwnLayer(root)) RaycastH(root, false, true);
    for (engine::GameObject* object : objs) RaycastH(object, false, false);
}

void TutorialManage::ShowHandTut_RootIsParent(engine::GameObject* root,
                                              std::span<engine::GameObject* const> objs) {
    Show_Hand(root, -1);
    setShown(blockingRay, true);
    // The orders are the other way round here: the root goes to 107 and the children with their
    // own layer to 108, or the lifted parent could cover them.
    RaycastH(root, false, false);
    for (engine::GameObject* object : objs) {
        if (drawsOnOwnLayer(object)) RaycastH(object, false, true);
    }
}

engine::Routine TutorialManage::Hand_MoveLoop(engine::GameObject* Start, engine::GameObject* End,
                                              bool nocanvas) {
    loopCoroutine.kill();
    // A hand left from an earlier hint goes; the lifts made for this one stay.
    engine::Destroy(hand_tut.get());
    hand_tut.reset();
    isLoopAnim_Hand = true;
    const engine::Template* hand = engine::Templates::find(HandTutorial);
    if (Start && hand) {
        if (engine::GameObject* copy = engine::Instantiate(hand, Start->transform())) {
            copy->transform()->setLocalScale(nocanvas ? kWorldHandScale
                                                      : engine::Vec3{1.0f, 1.0f, 1.0f});
            // Among world objects the hand draws through a world canvas of its own.
            if (nocanvas) {
                auto* canvas = copy->addComponent<engine::Canvas>();
                canvas->setRenderMode(engine::RenderMode::WorldSpace);
                canvas->setOverrideSorting(true);
                canvas->setSortingOrder(kWorldHandSortingOrder);
            }
            hand_tut = copy;
        }
    }
    if (!hand_tut) C_Util::DebugLog("hand loop without a start or a hand template", 1);
    // Raising handLoop_ retires an earlier loop: one started as loop 1 finds 2 at its next check
    // and ends, so two loops never drive the same hand. The set-up above has already run in the
    // call itself; only the returned routine repeats.
    return moveLoop(this, Start, End, ++handLoop_);
}

engine::Routine TutorialManage::moveLoop(engine::ObjRef<TutorialManage> self,
                                         engine::ObjRef<engine::GameObject> start,
                                         engine::ObjRef<engine::GameObject> end,
                                         std::uint32_t loop) {
    while (true) {
        TutorialManage* me = self.get();
        // Checked again on each lap, because the wait below leaves time for the manager, the hand
        // or a target to be destroyed. Hand_Hide ends the loop through the cleared flag.
        if (!me || me->handLoop_ != loop || !me->isLoopAnim_Hand || !me->hand_tut || !start || !end)
            co_return;
        engine::GameObject* hand = me->hand_tut.get();
        // Each lap puts the hand back at the start. Both positions are read afresh, so a target
        // that has moved is followed from the next lap on.
        hand->transform()->setPosition(start->transform()->position());
        engine::Routine move = GUIAnim_Event::Mec_MoveToObjectShortVer(
            hand, end->transform()->position(), kHandMoveSeconds, false, 0.0f, {},
            engine::EaseType::Linear, false);
        // The handle is kept in the member so that Hand_Hide can kill the move halfway. The local
        // copy is what the routine waits on, since the manager may be gone before the move ends.
        me->loopCoroutine = engine::scheduler().start(std::move(move));
        const engine::RoutineHandle running = me->loopCoroutine;
        co_await running;
    }
}
