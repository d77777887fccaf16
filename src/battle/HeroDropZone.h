#pragma once
// A formation slot's drop zone: its name ends in the slot's position digit; its child 0 is
// the empty-slot marker, its child 1 the holder. A dragged fighter dropped here swaps places
// with the holder of this zone (or moves into it when it is empty). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEvents.h"

class HeroDropZone : public engine::Behaviour, public engine::IDropHandler {
public:
    void OnDrop(engine::PointerEventData& eventData) override;
    /// Exchanges two formation entries of the shown setup screen, so that entry i is again the
    /// holder of zone i; moves the first battle tutorial on when its hero lands.
    static void SwapTranorm(int fromIdx, int targetIdx);
    /// Shows or hides a zone's empty-slot marker.
    static void showEmptyMarker(engine::Transform* zone, bool show);
};
