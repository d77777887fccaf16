#pragma once
// The special-item tile (also a hammer, an enhancement material): the item's icon and its
// count held; in the bag a tap opens the use dialog, in the enhancement box it is picked.
// Main thread only.

#include <cstdint>
#include <optional>

#include "items/M_ItemSpecial.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine
class C_Node;

class ItemSpecial : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> imgItem;
    engine::ObjRef<engine::Image> imgBgr;
    engine::ObjRef<engine::Image> iconKingdom;
    engine::ObjRef<engine::Text> countNumb;
    engine::ObjRef<engine::Text> PickAmount;
    engine::ObjRef<engine::Text> time;
    /// The bag screen's object, when the tile is in the bag.
    engine::ObjRef<engine::GameObject> InventoryUI;
    engine::ObjRef<engine::GameObject> pickNode;
    /// Optional red dot.
    engine::ObjRef<C_Node> noti;
    /// The item shown.
    std::optional<M_ItemSpecial> ItSpecial;
    std::int32_t pickCount = 0;

    /// Keeps the bag screen's object (a null one is ignored).
    void SetDelegate(engine::GameObject* controller);
    /// Draws the item: its icon, the amount (short money form) when above 0; with isNoti the
    /// badge follows "inventory_special#" + id.
    void SetDataItem(const M_ItemSpecial& shown, bool isNoti);
    void ShowAmount(bool show);
    /// The bag's dialog for this item (the tile's button).
    void OnShowInfo();
    /// The clip "item-special".
    void PlayAim();

    // Picking for the enhancement box (UpgradeBoxLink), against the item's amount.
    void PickForUpgrade();
    void unPickBtn();
    void checkCount(std::int32_t count);

    /// The tile's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

protected:
    /// A hidden tile leaves the picks of the enhancement box while the box is shown.
    void OnDisable() override;

private:
    void showPick();
};
