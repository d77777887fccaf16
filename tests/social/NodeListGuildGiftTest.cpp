// The gift tab's list: order, timers, conditions by type, the counter after remove-all, the
// claim's row moving to the end, escaped texts from outside, a removal hiding at once, and a
// long list on a few recycled rows.

#include "social/NodeListGuildGift.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GuildFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace {

using namespace guild_test;

M_ItemRes item(const std::string& id, std::int64_t amount) {
    M_ItemRes made;
    made.id = id;
    made.amount = amount;
    return made;
}

// An opened box also gets priority 1 and a reward of 40, while an unopened one keeps the defaults
// for both. The hash is the key under which dictBox lists the row, so it must be unique within a
// test.
M_GiftGuildBox box(const std::string& hash, const std::string& type, std::int32_t time,
                   bool opened = false) {
    M_GiftGuildBox gift;
    gift.id = "GB" + hash;
    gift.name = "gGift_name_" + gift.id;
    gift.hash = hash;
    gift.type = type;
    gift.time = time;
    gift.isClaim = opened;
    if (opened) {
        gift.priority = 1;
        gift.listRewards = {item("RES1026", 40)};
    }
    return gift;
}

class NodeListGuildGiftTest : public GuildFixture {
protected:
    // Brings the player into a guild and opens the gift tab before attaching the list. The
    // requests sent on the way are dropped at the end, so a test that checks cmdids() sees just
    // those it caused itself.
    NodeListGuildGift& list() {
        receive(inGuild(fiveMembers(), true));
        engine.step();
        info->OnTouchGift();
        auto* made = NodeListGuildGift::attach(*info->BoxRightGift.get());
        sent.clear();
        return *made;
    }
    // Reads the hashes in child order, which is the order on screen. Hidden rows are passed over
    // because rows are kept for reuse, and children without an ItemGuildGift are not rows at all.
    static std::vector<std::string> shownHashes(const NodeListGuildGift& gifts) {
        std::vector<std::string> hashes;
        for (engine::Transform* child : gifts.content->transform()->children())
            if (child->gameObject()->activeSelf())
                if (auto* row = child->gameObject()->getComponent<ItemGuildGift>())
                    hashes.push_back(row->m_gift.hash);
        return hashes;
    }
};

TEST_F(NodeListGuildGiftTest, UnopenedBoxesComeFirstInReplyOrderAndTheRepliesFillTheList) {
    NodeListGuildGift& gifts = list();
    // The reply mixes opened (a, c) and unopened (b, d) boxes. The unopened ones move to the front
    // and each group keeps its reply order, giving b, d, a, c.
    receive(R"({"cmdid": 25001, "ec:short": 0, "gift": [
        {"id": "G1", "hash": "a", "type": "1", "time": 100, "use": true,
         "reward": [{"id": "RES1026", "amount:long": 40}]},
        {"id": "G2", "hash": "b", "type": "0", "time": 100, "use": false},
        {"id": "G3", "hash": "c", "type": "1", "time": 0, "use": true,
         "reward": [{"id": "RES1026", "amount:long": 5}]},
        {"id": "G4", "hash": "d", "type": "1", "time": 50, "use": false}]})");
    EXPECT_EQ(shownHashes(gifts), (std::vector<std::string>{"b", "d", "a", "c"}));
    // The first number counts fresh boxes, here b and d, and the second counts the whole list.
    EXPECT_EQ(text(gifts.txtGiftCap), "Gifts: 2/4");
    ItemGuildGift& opened = *gifts.dictBox.at("a").get();
    EXPECT_TRUE(opened.isOpend);
    EXPECT_EQ(text(opened.txtBonusGift), "+40");
    EXPECT_FALSE(opened.btnOpen->gameObject()->activeSelf());
    EXPECT_TRUE(opened.btnRemove->gameObject()->activeSelf());
    // The badge follows the unopened state, so it is lit for b and stays dark for the opened a.
    EXPECT_TRUE(badges->isLit(ItemGuildGift::badgeId("b")));
    EXPECT_FALSE(badges->isLit(ItemGuildGift::badgeId("a")));

    // An empty reply must clear the screen without destroying rows: the four remain in
    // lstItemGift, hidden and ready for the next fill.
    receive(R"({"cmdid": 25001, "ec:short": 0, "gift": []})");
    EXPECT_TRUE(shownHashes(gifts).empty());
    EXPECT_TRUE(gifts.nodeNoResult->activeSelf());
    EXPECT_EQ(gifts.lstItemGift.size(), 4u) << "rows are kept";
}

TEST_F(NodeListGuildGiftTest, TimersWrapTheHourHideAtZeroAndWriteOnlyANewSecond) {
    NodeListGuildGift& gifts = list();
    // 90000 s is 25 hours; the hour wraps at 24, so the label reads 01:00:00. The box at 0 hides
    // its timer at once, but its row goes only with the next frame.
    gifts._set({box("long", "1", 90000), box("zero", "1", 0)});
    EXPECT_EQ(NodeListGuildGift::GetNumberGiftNew({box("long", "1", 90000), box("zero", "1", 0)}),
              1u)
        << "a box at 0 is not fresh";
    ItemGuildGift& longer = *gifts.dictBox.at("long").get();
    EXPECT_EQ(text(longer.txtTime), "01:00:00");
    EXPECT_FALSE(gifts.dictBox.at("zero")->boxTime->activeSelf());
    engine.step();
    EXPECT_EQ(shownHashes(gifts), std::vector<std::string>{"long"}) << "hidden after one frame";
    // The first step has already moved the label on to 00:59:59, so the next short frame falls
    // within the same second and must leave the marker alone. After a further 1.1 s a new second
    // has begun, and the text is written again.
    longer.txtTime->setText("mark");
    engine.step();
    EXPECT_EQ(text(longer.txtTime), "mark") << "the same second is not written again";
    engine.runFor(1.1);
    EXPECT_EQ(text(longer.txtTime), "00:59:58");
}

TEST_F(NodeListGuildGiftTest, ConditionsFollowTheTypeAndTextsFromOutsideStayLiteral) {
    NodeListGuildGift& gifts = list();
    // Type "2" builds its condition from the box's level, and its description line stays hidden.
    M_GiftGuildBox level = box("lv", "2", 100);
    level.level = 5;
    // Type "3" takes its two lines from buy and from; with neither set, both lines are hidden
    // instead of showing empty text.
    M_GiftGuildBox bare = box("bare", "3", 100);
    M_GiftGuildBox bought = box("buy", "3", 100);
    // These values contain markup that would close a colour or start bold text if it were inserted
    // as it is.
    bought.buy = "Pack</color><b>";
    bought.from = "<color=red>x";
    gifts._set({level, bare, bought});
    ItemGuildGift& leveled = *gifts.dictBox.at("lv").get();
    EXPECT_EQ(text(leveled.txtCondition), "At gift level 5: 5 and [4]");
    EXPECT_FALSE(leveled.txtDesc->gameObject()->activeSelf());
    ItemGuildGift& plain = *gifts.dictBox.at("bare").get();
    EXPECT_FALSE(plain.txtDesc->gameObject()->activeSelf());
    EXPECT_FALSE(plain.txtCondition->gameObject()->activeSelf());
    ItemGuildGift& purchase = *gifts.dictBox.at("buy").get();
    EXPECT_EQ(text(purchase.txtCondition), "From " + engine::escapeRichText("<color=red>x"));
    // Parsing the label back to plain text proves that the player sees the tags as ordinary
    // characters.
    EXPECT_EQ(engine::parseRichText(text(purchase.txtCondition)).plainText(), "From <color=red>x");
    EXPECT_EQ(engine::parseRichText(text(purchase.txtDesc)).plainText(),
              "Purchased Pack</color><b>");
}

TEST_F(NodeListGuildGiftTest, RemovingAllCountsTheShownRowsAndHidesTheOpenedOnes) {
    NodeListGuildGift& gifts = list();
    // Three unopened boxes and two opened ones; removing all may take away just the opened two.
    gifts._set({box("1", "1", 100), box("2", "1", 100), box("3", "1", 100),
                box("4", "1", 100, true), box("5", "1", 100, true)});
    gifts.RemoveAllGift();
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{25016});
    receive(R"({"cmdid": 25016, "ec:short": 0})");
    // The total is still 5 although three rows remain, because it covers the rows shown before the
    // opened ones were hidden.
    EXPECT_EQ(text(gifts.txtGiftCap), "Gifts: 3/5");
    EXPECT_EQ(shownHashes(gifts), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(gifts.nodeNoResult->activeSelf());

    gifts._set({box("4", "1", 100, true)});
    // Called directly with false, the update leaves the removed box out of the total: 0/0, not
    // 0/1. With no row left, the no-result node appears.
    gifts.UpdateUIRemoveAllGift(false);
    EXPECT_EQ(text(gifts.txtGiftCap), "Gifts: 0/0");
    EXPECT_TRUE(gifts.nodeNoResult->activeSelf());
}

TEST_F(NodeListGuildGiftTest, AClaimMovesItsRowToTheEndAndAFailureKeepsTheButtonDisabled) {
    NodeListGuildGift& gifts = list();
    gifts._set({box("a", "1", 100), box("b", "1", 100)});
    ItemGuildGift& first = *gifts.dictBox.at("a").get();
    // The button is disabled as soon as the claim is sent, before a reply arrives, so a second
    // touch cannot send the same claim again.
    first.OnTouchOpend();
    EXPECT_FALSE(first.btnOpen->interactable());
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25012});
    EXPECT_EQ(sent[0].params.getText("hash"), "a");
    // The failure reply carries no hash, so it names no row whose button could be enabled again.
    receive(R"({"cmdid": 25012, "ec:short": 3})");
    EXPECT_FALSE(first.btnOpen->interactable()) << "until the next fill";
    EXPECT_FALSE(first.isOpend);

    // The reward shown comes from this reply: "+30" appears even though its display flag is false.
    receive(R"({"cmdid": 25012, "ec:short": 0, "hash": "a",
                "reward": [{"id": "RES1026", "amount:long": 30, "display": false}]})");
    // The rows are recycled: the row that shows the opened box now is the last one.
    ItemGuildGift& claimed = *gifts.dictBox.at("a").get();
    EXPECT_TRUE(claimed.isOpend);
    EXPECT_EQ(text(claimed.txtBonusGift), "+30");
    EXPECT_EQ(shownHashes(gifts), (std::vector<std::string>{"b", "a"}));
    // The list of rows must be reordered together with the children on screen, or the two would
    // disagree about which row is last.
    EXPECT_EQ(gifts.lstItemGift.back().get(), &claimed);
    EXPECT_EQ(text(gifts.txtGiftCap), "Gifts: 1/2");

    sent.clear();
    claimed.OnTouchRemove();
    EXPECT_FALSE(claimed.gameObject()->activeSelf()) << "hidden before the reply";
    EXPECT_EQ(shownHashes(gifts), std::vector<std::string>{"b"});
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25013});
    EXPECT_EQ(sent[0].params.getText("hash"), "a");
}

TEST_F(NodeListGuildGiftTest, ALongListKeepsAFewRowsAndItsEndShowsTheRightBoxesWithTheirTime) {
    NodeListGuildGift& gifts = list();
    std::vector<M_GiftGuildBox> boxes;
    // Each box runs 60 s longer than the one before it, so a recycled row left with another box's
    // time would show a wrong label.
    for (int i = 0; i < 200; ++i) boxes.push_back(box("g" + std::to_string(i), "1", 3600 + 60 * i));
    // Placed far from both ends, so the box runs out while no row shows it. Until then it counts
    // in the total but not as fresh: 199/200.
    boxes[150] = box("gone", "1", 0);
    gifts._set(boxes);
    EXPECT_LE(gifts.lstItemGift.size(), 8u) << "only the rows in view are made";
    EXPECT_EQ(text(gifts.txtGiftCap), "Gifts: 199/200");

    // Position 0 is the bottom of the list, so the last boxes come into view.
    gifts.scroll->setVerticalNormalizedPosition(0.0f);
    engine.step();  // the box at 0 runs out out of view; the rows follow the scroll
    // No box is opened here, so nothing is removed; the call serves to write the counter again.
    gifts.UpdateUIRemoveAllGift(true);
    EXPECT_EQ(text(gifts.txtGiftCap), "Gifts: 199/199") << "the box at 0 has left the list";
    EXPECT_LE(gifts.lstItemGift.size(), 8u);
    const std::vector<std::string> shown = shownHashes(gifts);
    // Without this check an empty result would let the search for "gone" pass for the wrong
    // reason.
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "g199"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "gone"), shown.end());
    // Recycling changes the box a row shows, so the key in dictBox has to change with it.
    for (const auto& [hash, row] : gifts.dictBox)
        EXPECT_EQ(row->m_gift.hash, hash) << "each row in view shows the box it is listed for";
    // 3600 + 60 x 199 = 15540 s, less the frame it ran while out of view.
    EXPECT_EQ(text(gifts.dictBox.at("g199")->txtTime), "04:18:59");
}

}  // namespace
