#pragma once
// The hero screen's equipment choice for one slot: every owned item that fits the slot (worn
// ones first, each group by power), a header previewing the tapped row, and the equip
// button. Opened from an empty slot, or from the equipped-item panel to replace its item.
// `instance` is set at creation and cleared at destruction. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/M_ItemCache.h"
#include "heroes/M_HeroCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shell/Pooling.h"

namespace engine {
class Button;
class Template;
class Text;
}  // namespace engine
class M_Hero;
struct M_Item;
class ItemInListPrf;
class ItemPrefab;

class ItemsChooseList : public engine::Behaviour {
public:
    using Items = std::vector<std::shared_ptr<M_ItemCache>>;
    static constexpr const char* kTemplate = "Prefabs/ItemsChooseList";
    static constexpr const char* kGrey = "grey";

    static ItemsChooseList* instance;

    std::int32_t pos = 0;
    std::shared_ptr<M_HeroCache> heroCache;
    std::shared_ptr<M_ItemCache> m_Item;
    Pooling<ItemInListPrf> PO;
    std::string prb = "Prefabs/ItemInListPrf";
    engine::ObjRef<engine::GameObject> content;
    engine::ObjRef<ItemPrefab> currentItem;
    engine::ObjRef<engine::Text> itemName;
    engine::ObjRef<engine::Text> currentItemPower;
    std::string AttrPrf = "Prefabs/ItemAttribute";
    engine::ObjRef<engine::GameObject> AttrNode;
    engine::ObjRef<engine::Button> Confirm;

    /// An item kind fits the slot of that hero kind: same position, weapon type "0" or the
    /// hero's, profession empty or the hero's class.
    static bool fitsSlot(const M_Item& item, const M_Hero& hero, std::int32_t slot);
    /// The items for the slot, worn ones then unworn ones, each group by power (highest first);
    /// `excludedHash` (the item being replaced) is left out.
    static Items listFor(const M_Hero& hero, std::int32_t slot, const std::string& excludedHash);

    void setData();
    void refresh();
    void setCurrentItem(const std::shared_ptr<M_ItemCache>& item);
    void setPreview(const std::shared_ptr<M_ItemCache>& item);
    void onConfirmBtn();
    /// The attribute lines of an item with its socketed gem under AttrNode.
    void updateAttr(const M_ItemCache& item);
    /// The rows in use, in list order.
    std::vector<ItemInListPrf*> rows() const;

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
