#pragma once
// One row of the armory's smart-craft popup: up to five unit tiles of one group, its number
// of crafts and a check mark that keeps the group in the request. Also the row type of a
// recycling list of M_SmartItem records. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/M_ItemCache.h"
#include "items/M_SmartItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine
class ItemPrefab;

class C_SmartItem : public engine::Behaviour {
public:
    static constexpr const char* objectName = "SmartItem";
    static constexpr int kTiles = 5;

    std::vector<engine::ObjRef<ItemPrefab>> itemPrf;
    engine::ObjRef<engine::Text> txtCount;
    engine::ObjRef<engine::GameObject> icCheck;
    engine::ObjRef<engine::Image> frame;
    /// Position of the row's group in the plan, -1 until drawn.
    std::int32_t idx = -1;
    std::int64_t cost = -1;
    bool isCheck = false;

    /// Draws the row, marked; the first step does the work, then it waits a frame.
    static engine::Routine set(engine::ObjRef<C_SmartItem> self,
                               std::vector<std::shared_ptr<M_ItemCache>> records,
                               std::int32_t crafts, std::int32_t row, std::int64_t rowCost);
    /// The check mark's button.
    void OnChange();
    /// The recycling list's binding of a record to this row.
    void UpdateScrollObject(const M_SmartItem& record, std::int32_t position);

    static engine::GameObject* build(const engine::Template& source);
};
