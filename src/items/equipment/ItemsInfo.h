#pragma once
// The hero screen's equipped-item panel: the worn item of the selected slot with its tier,
// power and attribute lines (socketed gem included), and its take-off, change, enhance and
// gem socket controls. Socketing, auto-socketing and removal go through the bag extension,
// whose replies come back here through BagHandle::screens.
//
// A socket request takes one unit of a bag gem off the gem cache when sent; the unit is kept
// as pending until the reply and a refused request gives it back. `instance` is set at
// creation and cleared at destruction. Main thread only.

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Template;
class Text;
}  // namespace engine
class GemPrf;
class ItemPrefab;

class ItemsInfo : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/ItemsInfo";
    static constexpr const char* kGrey = "Grey";
    static constexpr const char* kNoGem = "1601";
    static constexpr std::int32_t kSocket = 0;
    /// The lowest star that can be enhanced.
    static constexpr std::int32_t kEnhanceStar = 2;

    static ItemsInfo* instance;

    std::shared_ptr<M_ItemCache> m_Item;
    std::shared_ptr<M_GemCache> m_Ngoc;
    std::shared_ptr<M_GemCache> tempGem;
    engine::ObjRef<ItemPrefab> currentItem;
    engine::ObjRef<GemPrf> currentGem;
    engine::ObjRef<engine::Text> itemName;
    engine::ObjRef<engine::Text> starName;
    engine::ObjRef<engine::Text> power;
    std::string AttrPrf = "Prefabs/ItemAttribute";
    engine::ObjRef<engine::GameObject> AttrNode;
    engine::ObjRef<engine::GameObject> gemNode;
    engine::ObjRef<engine::Button> removeGemBtn;
    engine::ObjRef<engine::Button> enhanceBtn;
    /// The panels this one opens (the scene binds them).
    engine::ObjRef<engine::GameObject> chooseListPanel;
    engine::ObjRef<engine::GameObject> gemPanel;
    engine::ObjRef<engine::GameObject> upgradePanel;

    void setData(const std::shared_ptr<M_ItemCache>& item);
    void updateCurrentItem(const std::shared_ptr<M_ItemCache>& item, bool change);
    void updateCurrentGem(const std::shared_ptr<M_GemCache>& gem);
    void reCaclItemPower();
    void onRemove();
    void autoEquipGem();
    void removeGem();
    /// Sends 20004 for the gem `source` into the shown item, `socketed` (its one-unit record)
    /// becoming tempGem; a bag gem's unit leaves the gem cache and stays pending until the
    /// reply. False (nothing sent) while a request is in flight.
    bool requestSocket(std::shared_ptr<M_GemCache> socketed,
                       const std::shared_ptr<M_GemCache>& source);
    /// A socket request is waiting for its reply.
    bool socketPending() const { return pendingSocket; }

    // Replies (bag extension).
    void HandleGemEquip(const std::string& hash);
    /// A refused 20004: the pending unit goes back to the gem cache.
    void gemEquipRefused();
    void handleRemoveGem(const std::string& hash);
    void updateItemPower();
    void handleAutoEquip(const std::shared_ptr<M_GemCache>& gem, std::int32_t itemPower);

    // Controls that open the other panels.
    void openChooseList();
    void openGemPanel();
    void openUpgrade();

    /// The item tile and the hero screen's slot tile drawn again.
    void redrawTiles();

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void showAttr();
    /// One gem unit taken off the bag cache for the request in flight.
    std::shared_ptr<M_GemCache> pendingUnit;
    bool pendingSocket = false;
};
