#pragma once
// The equipment tile: frame and background by the item's star, the kind's icon, kingdom and
// class marks, the "+level" badge, one pip per socketed gem and the stack's amount.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/M_ItemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Animator;
class Image;
class Template;
class Text;
}  // namespace engine
class C_Node;

class ItemPrefab : public engine::Behaviour {
public:
    static constexpr int kGemPips = 3;

    engine::ObjRef<engine::Image> BG;
    engine::ObjRef<engine::Image> border;
    engine::ObjRef<engine::Image> kingdom;
    engine::ObjRef<engine::Image> HRclass;
    engine::ObjRef<engine::Image> item;
    engine::ObjRef<engine::Text> level;
    engine::ObjRef<engine::Text> amount;
    engine::ObjRef<engine::Text> PickAmount;
    engine::ObjRef<engine::GameObject> GemLayout;
    engine::ObjRef<engine::GameObject> pickNode;
    engine::ObjRef<engine::GameObject> amountNode;
    engine::ObjRef<engine::GameObject> gradeNode;
    /// One pip per socket.
    std::vector<engine::ObjRef<engine::GameObject>> Gems;
    /// The tile's own object.
    engine::ObjRef<engine::GameObject> itemNode;
    /// Optional red dot.
    engine::ObjRef<C_Node> noti;
    /// The equip flash (trigger "isEquip"), optional.
    engine::ObjRef<engine::Animator> effectEquip;
    std::shared_ptr<M_ItemCache> m_ItemCache;
    std::int32_t pickCount = 0;

    /// Draws the item. With isSetAmount the amount shows when above 1 and hides otherwise
    /// (without, the amount is left as it is); notiType IVEquip binds the badge to
    /// "inventory_equip#" + hash.
    void setData(std::shared_ptr<M_ItemCache> shown, bool isSetAmount, std::int32_t notiType);
    /// The look of quest reward rows: no level badge, a half-size class mark.
    void ShowUIItemInQuest();
    /// The equip flash and its sound.
    void playEquipEffect();

    // Picking for the enhancement box (UpgradeBoxLink), against the stack's amount.
    /// One more picked: "C1331" instead when the picked exp is already enough.
    void PickForUpgrade();
    /// One fewer picked (the pick overlay's button).
    void unPickBtn();
    /// After the enhancement was sent with `count` of this stack: the rest stays, or the tile
    /// goes when nothing is left.
    void checkCount(std::int32_t count);

    /// The tile's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    /// A hidden tile leaves the enhancement box's picks.
    void OnDisable() override;

private:
    void showPick(std::int32_t count);
};
