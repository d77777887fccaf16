#pragma once
// The recycling-list demo that scenes may still hold: when started it lays 30 items, numbered
// 0 to 29, into the list 19.5 apart, each row made from the reference template.

#include <string>
#include <vector>

#include "items/M_SmartItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class RecyclingList;
}

class ExampleScroll : public engine::Behaviour {
public:
    static constexpr int kItemCount = 30;
    static constexpr float kSpacing = 19.5f;

    engine::ObjRef<engine::RecyclingList> verticalScroll;
    /// The template path of a row.
    std::string referenceObject;
    /// The list's items.
    std::vector<M_SmartItem> items;

protected:
    void Start() override;
};
