#pragma once
// The card of one dark-gate event on the expedition screen: its record, its countdown label,
// title, art and lock. The card counts its time down locally; while the player is inside a
// raid (the raid's scene id on top of the stack) each refresh makes that raid ask for its
// attempts again, or, when the card stops counting, takes the player out of the raid.
// Main thread only.

#include "modes/M_TimeEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Geometry.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

class C_TextTime;
namespace engine {
class Image;
class Text;
}  // namespace engine

class C_TimeEvent : public engine::Behaviour {
public:
    M_TimeEvent timeE;
    engine::ObjRef<C_TextTime> txtTimeE;
    engine::ObjRef<engine::Text> txtTitle;
    engine::ObjRef<engine::Image> image;
    engine::ObjRef<engine::GameObject> pnlLock;
    engine::Color color = engine::Color::white();
    engine::RoutineHandle handle;

    /// Counts down: running, or waiting to open with no whole day left.
    bool isCDT() const;
    /// Refreshes the label and the countdown, acts on the raid the player is in; with isUI
    /// also the art and the title.
    void update(bool isUI);
    /// Steps of an hour while days are left, a minute while hours are left, else a second.
    engine::Routine _CountDown();
    /// The card's button: a running event opens its raid.
    void OnCLick();
    void KillTiming();

    /// The top of the scene stack is the raid scene of the raid screen's own kind.
    static bool isInRaidScene();

protected:
    void OnDestroy() override;

private:
    void refreshLabels();
    void applyArtAndTitle();
};
