#pragma once
// The gift tab's list: boxes not opened first, each with its countdown (written when the shown
// second changes), open and remove; a counter of fresh boxes and remove-all. The boxes live in
// the list; a few recycled rows show the ones in view. Texts from outside (who gave, what was
// bought) are escaped into the rows' rich text. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_GiftGuildBox.h"

namespace engine {
class Button;
class GameObject;
class RecyclingList;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class C_Node;
class rewardPrf;

class ItemGuildGift : public engine::Behaviour {
public:
    static constexpr const char* kBadgeParent = "alliance#al_gift";

    engine::ObjRef<engine::Text> txtName, txtDesc, txtCondition, txtTime, txtClaimed, txtBonusGift;
    engine::ObjRef<engine::Button> btnOpen, btnRemove;
    engine::ObjRef<rewardPrf> itemReward;
    engine::ObjRef<engine::GameObject> boxTime, boxSavedGift;
    /// Seconds left; -1 when stopped.
    float clock = -1.0f;
    M_GiftGuildBox m_gift;
    bool isOpend = false;
    engine::ObjRef<C_Node> noti;

    void _set(const M_GiftGuildBox& box);
    void UpdateUIGiftOpend(const M_ItemRes& shown, std::int64_t bonus);
    /// The seconds left of a box not opened; the text changes with the whole second.
    void showClock(float seconds);
    void OnTouchOpend();
    /// Asks the server to remove the box; its list drops it at once.
    void OnTouchRemove();
    /// The badge id of a box.
    static std::string badgeId(const std::string& hash) { return kBadgeParent + ("#item_" + hash); }

private:
    void showOpened(const M_ItemRes& shown, std::int64_t bonus);
    void showSpecial(const M_ItemRes& shown);
    void showReward(const M_ItemRes& shown);
    void showCondition();
    void showTime();
    /// The whole second last written to the time text; -1 before the first.
    std::int64_t shownSecond_ = -1;
};

class NodeListGuildGift : public engine::Behaviour {
public:
    static constexpr const char* kRow = "Prefabs/Guild/ItemGuildGift";

    engine::ObjRef<engine::ScrollRect> scroll;
    engine::ObjRef<engine::GameObject> content;
    const engine::Template* rowTemplate = nullptr;
    engine::ObjRef<engine::GameObject> nodeNoResult;
    engine::ObjRef<engine::Text> txtGiftCap;
    /// The row objects made so far (the rows in view, recycled as the list scrolls).
    std::vector<engine::ObjRef<ItemGuildGift>> lstItemGift;
    /// The rows in view by the hash of the box each shows.
    std::map<std::string, engine::ObjRef<ItemGuildGift>, std::less<>> dictBox;

    void _set(std::vector<M_GiftGuildBox> boxes);
    /// Drops a box from the list (removed by the player).
    void dropBox(const std::string& hash);
    /// Gives the list its recycling rows (the template, once).
    void setRows(engine::RecyclingList& list);
    void UpdateUIList(const std::string& hash, const M_ItemRes& shown, std::int64_t bonus);
    void UpdateUIRemoveAllGift(bool textOnly);
    /// Boxes not opened whose time is above 0.
    static std::size_t GetNumberGiftNew(const std::vector<M_GiftGuildBox>& boxes);
    /// 25016.
    void RemoveAllGift();

    /// The row template and the gift hooks of the guild screen.
    static void registerFeature();
    /// The list inside the gift tab's box (once; later calls return it).
    static NodeListGuildGift* attach(engine::GameObject& box);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Counts the boxes' clocks down; a box whose time runs out leaves the list.
    void Update() override;

private:
    struct Shown {
        M_GiftGuildBox box;
        /// Seconds left; -1 when stopped (opened).
        float clock = -1.0f;
        /// The bonus of a box opened in this list (its reply's), shown instead of the box's own.
        std::int64_t openedBonus = -1;
    };
    void showCounter(std::size_t fresh, std::size_t total);
    void bindRow(ItemGuildGift& row, std::size_t index);
    /// Shows the boxes again from the first row in view.
    void showBoxes();
    std::vector<Shown> boxes_;
    engine::ObjRef<engine::RecyclingList> rows_;
};
