#pragma once
// The enhancement panel of the equipped item: the server's fodder offer (equipment and
// hammers) as tiles to pick, the pending experience previewed as level, power, bar and stat
// rows, auto-pick up to the end of the current level, and the confirm that sends the picks
// (bag 20003) and applies the new level at once.
//
// The confirm keeps what it changed (the item's level and experience, the equipment units
// taken off the bag cache) until the reply; a refused 20003 restores them and asks for the
// offer again. `instance` is set at creation and cleared at destruction; the tiles reach the
// panel through UpgradeBoxLink while it exists. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "items/M_ItemSpecial.h"
#include "items/equipment/ItemExp.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Animator;
class Button;
class Image;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine
struct M_Item;
class ItemPrefab;
class ItemSpecial;
class statBoxPrf;

class UpgradeItemBox : public engine::Behaviour {
public:
    using Items = std::vector<std::shared_ptr<M_ItemCache>>;
    static constexpr const char* kTemplate = "Prefabs/UpgradeItemBox";
    static constexpr const char* kMaxLevel = "C1331";
    static constexpr const char* kPickFirst = "LB_PickToEnhance";
    static constexpr const char* kGradeTerm = "LB_EnhancementGrade";
    static constexpr const char* kSound = "Sounds/Misc_UI/UI_sound/Level_up_01";
    /// The grade display stops here.
    static constexpr std::int32_t kTopGrade = 9;

    static UpgradeItemBox* instance;

    std::shared_ptr<M_ItemCache> target;
    std::int32_t currentItemExp = 0;
    std::map<std::string, std::int32_t> listHash;
    std::map<std::string, std::int32_t> listHammer;
    std::vector<engine::ObjRef<ItemPrefab>> listEquip;
    std::vector<engine::ObjRef<ItemSpecial>> Hammers;
    std::vector<std::shared_ptr<M_GemCache>> listGem;
    engine::ObjRef<ItemPrefab> currentItem;
    engine::ObjRef<engine::Text> itemName;
    engine::ObjRef<engine::Text> power;
    engine::ObjRef<engine::Image> expProgress;
    engine::ObjRef<engine::Text> progressTxt;
    engine::ObjRef<engine::Text> gradeOld;
    engine::ObjRef<engine::Text> gradeNew;
    engine::ObjRef<engine::GameObject> attrNode;
    std::string attrPrf = "Prefabs/statBoxPrf";
    engine::ObjRef<engine::ScrollRect> itemNode;
    engine::ObjRef<engine::Transform> fodderGrid;  // where the fodder tiles go
    std::string itemPrf = "Prefabs/ItemPrefab";
    std::string hammerPrf = "Prefabs/ItemSpecial";
    engine::ObjRef<engine::Animator> enhanceAnim;

    // The experience rules over the target kind's level table.
    std::int32_t LevelToExp(std::int32_t level) const;
    item_exp::Reached ExpToLevel(std::int32_t total) const;
    std::int32_t getAmountExp(std::int32_t level) const;
    bool checkEnoughExp() const;

    /// The 20001 reply: the experience inside the target's level and the offer.
    void setData(std::int32_t expInside, const Items& items,
                 const std::vector<M_ItemSpecial>& hammers);
    void getListHash(const std::shared_ptr<M_ItemCache>& item, std::int32_t count);
    void getListHammer(const M_ItemSpecial& hammer, std::int32_t count);
    void deleteItem(const std::string& hash);
    void deleteHammer(const std::string& id);
    void updateProgress(std::int32_t total);
    void confirmBtn();
    void autoSelect();
    /// The 20003 reply's hammers given back.
    void addHammer(const std::vector<M_ItemSpecial>& hammers);
    /// A refused 20003: what the confirm changed is restored and the offer asked again.
    void upgradeRefused();
    /// The gem of that hash among the offered items' gems, or none.
    std::shared_ptr<M_GemCache> gemOf(const std::string& hash) const;
    /// A confirm is waiting for its reply.
    bool upgradePending() const { return pending.has_value(); }

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// What a confirm changed, restored by a refusal.
    struct Applied {
        std::int32_t level = 0;
        std::int32_t exp = 0;
        Items taken;  // equipment units taken off the bag cache, one record per hash
    };

    const M_Item* table() const;
    /// 20001 for the target, the spinner on.
    void requestOffer();
    void clearFodder();
    void showGrades(std::int32_t reached);
    void showStats(std::int32_t from, std::int32_t to);
    void showBar(std::int32_t inside, std::int32_t need);
    ItemSpecial* addHammerTile(const M_ItemSpecial& hammer);
    void pick(std::map<std::string, std::int32_t>& picks, const std::string& key,
              std::int32_t count, std::int32_t unitExp);
    void scrollToTop();
    static std::int32_t expOfHammer(const std::string& id);

    static constexpr std::int32_t kNoPreview = -1;

    std::optional<Applied> pending;
    /// The level the preview last drew its power, grade and rows for.
    std::int32_t previewLevel = kNoPreview;
    std::vector<engine::ObjRef<statBoxPrf>> statRows;
};
