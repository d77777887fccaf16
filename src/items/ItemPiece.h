#pragma once
// The hero-fragment tile: the fragment's portrait and frame, and either a given amount or the
// held count against the count that makes the hero ("12/30"). Main thread only.

#include <cstdint>
#include <optional>

#include "items/M_ItemPiece.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine
class C_Node;

class ItemPiece : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> imgBgr;
    engine::ObjRef<engine::Image> imgHero;
    engine::ObjRef<engine::Image> imgBorder;
    engine::ObjRef<engine::Image> imgPiece;
    engine::ObjRef<engine::Text> txtNumb;
    /// The bag screen's object, when the tile is in the bag.
    engine::ObjRef<engine::GameObject> InventoryUI;
    /// Optional red dot.
    engine::ObjRef<C_Node> noti;
    /// The fragment shown.
    std::optional<M_ItemPiece> ItPiece;

    /// Draws the fragment: the amount when it is not 0, else count_piece + "/" + need; with
    /// isNoti the badge follows "inventory_hero_card#" + id.
    void SetDataItem(const M_ItemPiece& piece, std::int64_t amount, bool isNoti);
    /// The held count changes to `count` and the text shows count + "/" + need.
    void UpdateNumb(int count);
    void DisableTextNumb();
    /// Keeps the bag screen's object (a null one is ignored).
    void SetDelegate(engine::GameObject* controller);
    /// The bag's use dialog for this fragment (the tile's button).
    void OnShowInfo();
    /// The clip "item-special".
    void PlayAim();
    /// The smaller look of quest reward rows.
    void UIInQuest();

    /// The tile's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

private:
    void showHeldCount();
};
