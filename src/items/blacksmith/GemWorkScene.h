#pragma once
// The blacksmith's gem works: three gems of one stack (same kind and level) fuse into one gem
// a level up (bag 20013), or a smart crafting fuses every stack of level 3 or lower as often
// as it can in one request (bag 20023). Prices come from the gem price table by level: the
// first entry in gold, a second, when there is one, in diamonds. Gold is never lowered here.
//
// A fusion takes its gems off the gem cache when sent; they are kept as pending until the
// reply, and a refused fusion gives them back. `instance` is the first gem works made, until
// it is destroyed; the bag's reply handler reaches it through BagHandle::screens. Main thread
// only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/M_GemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine
class GemPrf;

class GemWorkScene : public engine::Behaviour {
public:
    using Gems = std::vector<std::shared_ptr<M_GemCache>>;
    static constexpr const char* kTemplate = "Scenes/GemWork";
    static constexpr const char* kNoStackChosen = "C1601";
    static constexpr const char* kNotEnoughMoney = "C1606";
    static constexpr const char* kNothingToPlan = "C1300";
    /// Smart crafting takes stacks up to this level.
    static constexpr std::int32_t kHighestPlannedLevel = 3;

    static GemWorkScene* instance;

    std::string GemPrf = "Prefabs/GemPrf";
    engine::ObjRef<::GemPrf> newGemPreview;
    engine::ObjRef<engine::GameObject> crystalNode;
    engine::ObjRef<engine::GameObject> smartCraftPopup;
    std::string smartCrafPrf = "Prefabs/smartGemPrf";
    engine::ObjRef<engine::ScrollRect> scrllContent;
    engine::ObjRef<engine::ScrollRect> smartCraftScroll;
    /// Where the two lists' tiles and rows go.
    engine::ObjRef<engine::Transform> gemGrid;
    engine::ObjRef<engine::Transform> smartRows;
    /// The three slots, each holding a GemPrf.
    std::vector<engine::ObjRef<engine::GameObject>> gemSlot;
    engine::ObjRef<engine::Text> gold;
    engine::ObjRef<engine::Text> crystal;
    engine::ObjRef<engine::Text> smartCraftCost;
    /// The chosen stack, its hash and its tile.
    std::shared_ptr<M_GemCache> m_Ngoc;
    /// The last stack a fusion reply created.
    std::shared_ptr<M_GemCache> newGem;
    std::string gemHash;
    engine::ObjRef<::GemPrf> gemObj;
    /// The player's gem stacks (the cache's records).
    Gems GemArr;
    engine::ObjRef<engine::Button> smartGemBtn;
    std::vector<engine::ObjRef<::GemPrf>> listGemObjAll;
    /// Tiles moved to the end of the list.
    std::vector<engine::ObjRef<::GemPrf>> temp;
    Gems listGemReturn;
    /// The plan: stack and number of crafts, in entry order.
    std::vector<std::pair<std::shared_ptr<M_GemCache>, std::int32_t>> listSmart;
    std::int32_t smartCost = 0;
    /// The tile whose stack fills the slots.
    engine::ObjRef<::GemPrf> currentGem;

    /// Red dots, the stacks from the cache, the list rebuilt.
    void setData();
    void reset();
    void resetPreview();
    /// Rebuilds the tiles from GemArr: by type then level, the blocked ones last.
    void Filter();
    /// A tile's tap on a stack of three or more (GemPrf::chooseStack).
    void chooseStack(::GemPrf& tile);
    /// A tile's tap clears a choice already made (GemPrf::clearChoice).
    void clearChoice();
    void showPreview(std::shared_ptr<M_GemCache> gem, ::GemPrf& tile);
    void onTouchGemSlot();
    void onCancelBtn();
    /// Fuses the chosen stack: "C1601" with none, "C1606" without the money.
    void confirmBtn();
    /// 20013: one gem added to the stack of that hash, or a new stack a level up.
    void addNewGem(const std::string& hash);
    /// A refused 20013: the pending gems go back, then the list is rebuilt.
    void fusionRefused();
    void getListHash(std::shared_ptr<M_GemCache> stack, std::int32_t count, ::GemPrf* tile,
                     std::int32_t type);

    // Smart crafting.
    void SmartCraffting();
    void countSmartGemCost();
    void listSmartChoice(const std::shared_ptr<M_GemCache>& stack, std::int32_t crafts,
                         bool chosen);
    void onSmartCraftConfirm();
    /// 20023, after the handler added the results to the gem cache.
    void handleSmartCraft();
    void OnBack();

    /// The screen's widget tree with every field bound, inactive (the template builder).
    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Gems a sent fusion took off the cache: a copy of the stack holding what was taken.
    std::deque<std::shared_ptr<M_GemCache>> pendingFusions;

    bool firstSlotShown() const;
    void writeZeroCost();
    void clearTiles();
};
