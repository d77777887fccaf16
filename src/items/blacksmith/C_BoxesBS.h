#pragma once
// The five boxes of an armory craft, one per chosen unit, filled in slot order. Showing them
// empties every slot. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/M_ItemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class C_ItemChosseBS;

class C_BoxesBS : public engine::Behaviour {
public:
    static C_BoxesBS* instance;

    std::vector<engine::ObjRef<C_ItemChosseBS>> itemChooseObjs;
    /// One flag per slot: filled.
    std::vector<bool> isChooses;

    /// The first free slot shows the unit of that bag position; the armory's choice gets it.
    void Choose(std::int32_t position, const std::shared_ptr<M_ItemCache>& record);
    /// Empties the slot and gives the unit back to its tile.
    void UnChoose(std::int32_t slot, const std::shared_ptr<M_ItemCache>& record,
                  std::int32_t position);
    /// Empties every slot.
    void InBag();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
