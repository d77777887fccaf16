#pragma once
// One offer of the hero-choice chest dialog: the fragment tile; choosing it sends bag 20018
// with the chest and the row's position and hides the dialog. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "data/M_ItemRes.h"
#include "items/M_ItemSpecial.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
}

class ItemSPIChooseHero : public engine::Behaviour {
public:
    std::string itemFragment = "Prefabs/ItemPiece";
    engine::ObjRef<engine::GameObject> BoxItemFRAT;
    M_ItemRes m_item;
    std::optional<M_ItemSpecial> m_itemSPI;
    std::int32_t m_pos = -1;
    engine::ObjRef<engine::GameObject> m_parent;

    /// Shows the offer's fragment tile; an offer of no known fragment kind hides the row.
    void SetDataItem(const M_ItemRes& offer, std::int32_t position);
    void SetParent(engine::GameObject* parent);
    void SetSpecialItem(const M_ItemSpecial& chest);
    void OnTouchChoose();

    /// The row's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);
};
