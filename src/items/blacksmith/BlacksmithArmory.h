#pragma once
// The blacksmith's armory: five units of equipment of one star, chosen from the bag panel
// (C_BagArmory) into the five boxes (C_BoxesBS), are crafted by the server into one item for
// gold (bag 20011); the smart craft plans many such crafts from the whole bag and sends the
// marked groups in one request (bag 20024). A unit of star s costs p(s) / 5 in a manual craft;
// n units of a smart group cost (n x p(s)) / 5. Gold is never lowered here: the money push
// brings the new balance.
//
// `instance` is the first armory made, until it is destroyed; the bag's reply handler reaches
// it through BagHandle::screens. Showing the screen resets the choice and the request state.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/M_ItemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/Pooling.h"

namespace engine {
class Template;
class Text;
class Transform;
}  // namespace engine
class C_BagArmory;
class C_ItemArmory;
class C_SmartItem;

class BlacksmithArmory : public engine::Behaviour {
public:
    using Items = std::vector<std::shared_ptr<M_ItemCache>>;
    static constexpr const char* kTemplate = "Scenes/Armory";
    static constexpr const char* kRowTemplate = "Prefabs/C_SmartItem";
    static constexpr const char* kNotEnoughGold = "C1606";
    static constexpr const char* kTooFewUnits = "C1603";
    static constexpr const char* kNothingToPlan = "C1608";
    /// Smart crafting takes stars below this one.
    static constexpr std::int32_t kFirstUnplannedStar = 4;

    static BlacksmithArmory* instance;

    engine::ObjRef<C_ItemArmory> itemArmoryObj;
    /// The bag panel of this screen: a child, still asleep when the screen first shows.
    engine::ObjRef<C_BagArmory> bagArmory;
    engine::ObjRef<engine::Text> txtMoney;
    engine::ObjRef<engine::Text> txtMoneySM;
    /// Units chosen (0 to 5) and their star (0 while none).
    std::int32_t choose = 0;
    std::int32_t colorChoose = 0;
    /// One entry per chosen unit: the bag panel's record, repeated for units of one stack.
    Items itemChooses;
    /// Seconds of the result's "into the bag" animation, and the result's stay before it.
    float timeIB = 1.5f;
    float timeAr = 1.0f;

    // Smart craft.
    engine::ObjRef<engine::GameObject> smPopup;
    engine::ObjRef<engine::Transform> contentSC;
    std::string smartItemPrf = kRowTemplate;
    /// The armory's own reward panel (a RewardConditions).
    engine::ObjRef<engine::GameObject> RewardPrf;
    /// The planned groups, each {hash, amount, star} per stack: what will be sent.
    std::vector<Items> listItemSC;
    /// Positions in listItemSC of rows whose mark is off.
    std::vector<std::int32_t> listSmUnCheck;
    Pooling<C_SmartItem> PO;

    /// The price of the chosen units.
    std::int64_t carftMoney = 0;
    /// A craft or smart-craft request is out.
    bool isRequest = false;
    /// The bag list (copies of the cache records, by star) and its records by hash.
    std::unordered_map<std::string, std::shared_ptr<M_ItemCache>> itemsDic;
    Items items;
    /// The price of the marked smart-craft rows.
    std::int64_t smMoney = 0;
    /// The units of the last craft request, one entry per stack.
    Items itemsSend;

    /// Empties the choice and the plan, clears the request state and redraws the price.
    void Init();
    /// The bag list from CacheManager::Equips, sorted; the bag panel redraws from it.
    void ReceiveListItem();
    /// The price text against the gold, red while the gold is below it.
    void LoadMoney();
    /// Ascending by star; items of one star keep their order.
    static void Sort(Items& list);

    // Manual craft.
    /// The craft button: "C1606" without the gold, "C1603" without five units, ignored while
    /// a request is out or a result is still going into the bag; else bag 20011 with the
    /// units per stack in the order first chosen.
    void Craft();
    /// 20011: the result shows, then goes into the bag (InBag).
    void ReceiveArmoryItem(std::shared_ptr<M_ItemCache> crafted);
    /// A refused 20011 or 20024: the choice stays, a new request may be sent.
    void RequestRefused();
    /// After the result's animation: the boxes empty, the units sent (itemsSend when the
    /// reply came) leave the bag with their gems back in the gem cache, the new item joins,
    /// the panel redraws, the choice resets.
    static engine::Routine InBag(engine::ObjRef<BlacksmithArmory> self,
                                 std::shared_ptr<M_ItemCache> crafted, Items sent);
    void OnBack();

    // Smart craft.
    /// How many units of the record still fit in the gold after `spent`; may be 0 or less.
    std::int32_t SL(std::int64_t spent, const M_ItemCache& record) const;
    /// A planned group as its row shows it: five tiles' worth of units, crafts and price.
    struct PlannedRow {
        Items shown;
        std::int32_t crafts = 0;
        std::int64_t cost = 0;
    };
    /// Plans the groups from the bag list and opens the popup ("C1608" with none).
    void SmartCrafting();
    /// The planning step of SmartCrafting: listItemSC and smMoney from the bag list and the
    /// gold, and the rows to draw, in order.
    std::vector<PlannedRow> planSmartCraft();
    void CheckSmItem(std::int32_t row, std::int64_t cost, bool isOn);
    /// Sends the marked groups (bag 20024); nothing while every mark is off.
    void ReqSmartCrafting();
    /// Closes the popup while no request is out.
    void HideSM();
    /// 20024: the new items merged by hash in the reward panel, then InBagSM.
    void RecSmartCrafting(const Items& crafted);
    static engine::Routine InBagSM(engine::ObjRef<BlacksmithArmory> self, Items crafted);

    /// The screen's widget tree with every field bound, inactive (the template builder).
    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    /// A crafted item is on show and its units are not yet out of the bag.
    bool resultShowing_ = false;

    /// Gems back to the gem cache and the units off the equipment cache, per stack.
    static void takeFromBag(const Items& sent);
    /// The bag list again, the choice reset.
    void afterCraft();
    void writeSmartMoney();
    /// One group of the plan: kept for the request, and its row's look.
    PlannedRow keepGroup(const Items& group, std::int32_t crafts, std::int64_t cost);
};
