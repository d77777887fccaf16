// The celestial page, the contribution rows and the unlock dialog: beast cells and their
// locks filled when the page shows, remaining counts and prices of contribution kinds, the
// shipped kind "CT01", and the unlock's price check for the master.

#include "social/NodeCelestial.h"

#include "GuildFixture.h"
#include "data/JSonConvert.h"
#include "heroes/BeastPrf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "social/DialogContrubite.h"
#include "social/DialogUnlockCelestial.h"

namespace {

using namespace guild_test;

M_ItemRes item(const std::string& id, std::int64_t amount) {
    M_ItemRes made;
    made.id = id;
    made.amount = amount;
    return made;
}

class NodeCelestialTest : public GuildFixture {
protected:
    // The base SetUp runs first, then the cell template is registered under the key by which
    // page() finds it. CB1 starts available and CB2 locked. CB2's price of 10 is the figure the
    // unlock test measures the guild's books against, so changing it here changes what 9 and 10
    // books mean there.
    void SetUp() override {
        GuildFixture::SetUp();
        engine::Templates::add(BeastPrf::kTemplate, &BeastPrf::build);
        for (const auto& [id, available, price] :
             {std::tuple{"CB1", true, 5}, std::tuple{"CB2", false, 10}}) {
            auto beast = std::make_shared<M_CelestialBeast>();
            beast->id = id;
            beast->name = std::string("Beast ") + id;
            beast->is_available = available;
            beast->itUnlock = {item("GUI1001", price)};
            manager->celestialBeastDict.add(id, beast);
        }
    }
    // Gives the page its cell template by hand. Call it before the canvas is activated, because
    // the cells are made from that template once the page shows.
    NodeCelestial& page() {
        auto* node = screen->CanvasCelestial->getComponent<NodeCelestial>();
        node->itemCelstial = engine::Templates::find(BeastPrf::kTemplate);
        return *node;
    }
    // The reward is fixed at 1000 so that each row's note reads "1K"; only the limits and the
    // price vary between cases.
    static ListContribute kind(std::int32_t buy, std::int32_t ads, std::int64_t cost) {
        ListContribute made;
        made.id = "K";
        made.buy = buy;
        made.ads = ads;
        made.reward = {item("GUI1002", 1000)};
        made.cost = item("MON1000", cost);
        return made;
    }
    // Each call instantiates a new row, so no text, material or disabled state carries over from
    // one case to the next.
    ItemContribute& row() {
        engine::GameObject* made = engine::Instantiate(DialogContrubite::kRow);
        return *made->getComponent<ItemContribute>();
    }
};

TEST_F(NodeCelestialTest, ShowingThePageFillsOneCellPerBeastWithItsLock) {
    receive(inGuild(fiveMembers(), true));
    NodeCelestial& node = page();
    EXPECT_TRUE(node.celUIDict.empty());
    // Activation and one engine step together fill celUIDict, which was still empty while the
    // canvas was hidden.
    screen->CanvasCelestial->setActive(true);
    engine.step();
    ASSERT_EQ(node.celUIDict.size(), 2u);
    EXPECT_FALSE(node.celUIDict.at("CB1")->bgLock->activeSelf());
    EXPECT_TRUE(node.celUIDict.at("CB2")->bgLock->activeSelf());
    EXPECT_FALSE(node.boxBookGuild->activeSelf()) << "nobody sets haP";
    EXPECT_EQ(text(node.txtSoul), "0 Celestial Soul");
    EXPECT_EQ(text(node.id), "G-7");
    // The unlock changes the lock of the cell already made: no step follows, so it must not wait
    // for a refill.
    screen->UpdateUIUnLock("CB2");
    EXPECT_FALSE(node.celUIDict.at("CB2")->bgLock->activeSelf());

    node.celUIDict.at("CB1")->onClick();  // an available beast offers nothing here
    EXPECT_FALSE(screen->dialogConfirmUnlock->activeSelf());
}

TEST_F(NodeCelestialTest, ARowShowsItsPriceAndWhatRemains) {
    struct Case {
        const char* what;
        ListContribute kind;
        std::optional<std::int32_t> count;
        std::string price, remaining;
        bool interactable;
        bool video;
    };
    // The remaining count is buy minus the count reported: 2 - 2 gives "Left 0" and a disabled
    // button, 2 - 1 gives "Left 1". Cases without a count keep the marker text, which shows that
    // SetData alone leaves txtCount as it was.
    const Case cases[] = {
        {"two bought of two", kind(2, 0, 50), 2, "50", "Left 0", false, false},
        {"one bought of two", kind(2, 0, 50), 1, "50", "Left 1", true, false},
        {"a video whatever the cost", kind(0, 1, 50), std::nullopt, "Ads", "<template>", true,
         true},
        {"free", kind(1, 0, 0), std::nullopt, "Free", "<template>", true, false},
    };
    for (const Case& c : cases) {
        ItemContribute& shown = row();
        // The marker goes in before SetData, so any write to the label by SetData would replace it
        // and be noticed.
        shown.txtCount->setText("<template>");
        shown.SetData(c.kind);
        // The count comes after SetData because what remains is worked out from the kind's buy
        // limit.
        if (c.count) shown.UpdateCountContribute(*c.count);
        EXPECT_EQ(text(shown.txtMoney), c.price) << c.what;
        EXPECT_EQ(text(shown.txtCount), c.remaining) << c.what;
        EXPECT_EQ(shown.btnContribute->interactable(), c.interactable) << c.what;
        const auto* face = shown.btnContribute->gameObject()->getComponent<engine::Image>();
        // A disabled button must also look disabled, so the material is checked along with the
        // interactable flag.
        EXPECT_EQ(face->materialName(), c.interactable ? "" : "Grey") << c.what;
        EXPECT_EQ(shown.icVideo->gameObject()->activeSelf(), c.video) << c.what;
        if (c.price == "Free") {
            EXPECT_FALSE(shown.icMoney->gameObject()->activeSelf());
        }
        EXPECT_EQ(text(shown.txtNote), "Gives \"1K\" Glory Points") << c.what;
    }
    ItemContribute& any = row();
    // This row never received SetData; submitting must still end in the toast.
    any.OnSubmitContribute();
    EXPECT_EQ(toasts(), std::vector<std::string>{"Coming Soon"});
}

TEST_F(NodeCelestialTest, TheShippedKindIsReadAndTheDialogListsItWithTheGuildsCount) {
    // The table has to be written before GetCongifContribute is called, since that call reads it.
    tables.write("CFG_Guild/Contribution", R"({"list": [{"id": "CT01", "buy": 1, "ads": 0,
        "reward": [{"id": "MON1015", "amount": 10}], "cost": {"id": "MON1000", "amount": 10000}}]})");
    const M_Contribution read = JSonConvert::GetCongifContribute();
    ASSERT_EQ(read.list.size(), 1u);
    EXPECT_EQ(read.list[0].id, "CT01");
    EXPECT_EQ(read.list[0].cost.amount, 10000);
    // The dialog builds its rows from this list, so it is filled before the dialog is activated.
    screen->lstContribute = read.list;
    receive(inGuild(fiveMembers(), true));
    // One contribution made against a buy limit of 1 gives the "Left 0" expected below.
    screen->m_curtGuild.dictContributeInfo["CT01"] = {"CT01", 1};
    NodeCelestial& node = page();
    screen->CanvasCelestial->setActive(true);
    node.dialogContribute->setActive(true);
    engine.step();
    auto* dialog = node.dialogContribute->getComponent<DialogContrubite>();
    std::vector<ItemContribute*> rows;
    // A child flagged for destruction can still be among the children; counting it would give more
    // than the one row expected.
    for (engine::Transform* child : dialog->boxContent->transform()->children())
        if (!child->gameObject()->isDestroyFlagged())
            rows.push_back(child->gameObject()->getComponent<ItemContribute>());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->contrib.id, "CT01");
    EXPECT_EQ(text(rows[0]->txtCount), "Left 0");
    // The cost of 10000 is shortened to "10K", while the price of 50 in the row test is written in
    // full.
    EXPECT_EQ(text(rows[0]->txtMoney), "10K");
}

TEST_F(NodeCelestialTest, TheUnlockIsTheMastersAndChecksTheBooksAgainstThePrice) {
    // With 999 as the third argument the player is not taken for the master, so the click stops at
    // the toast and no dialog opens.
    receive(inGuild(fiveMembers(), true, 999));
    NodeCelestial& node = page();
    screen->CanvasCelestial->setActive(true);
    engine.step();
    node.celUIDict.at("CB2")->onClick();
    EXPECT_EQ(toasts(), std::vector<std::string>{"Only the leader"});
    EXPECT_FALSE(screen->dialogConfirmUnlock->activeSelf());

    // Without that argument the player counts as the master. The sent list is cleared afterwards,
    // so the last check covers just the two confirmations.
    receive(inGuild(fiveMembers(), true));
    sent.clear();
    auto* dialog = screen->dialogConfirmUnlock->getComponent<DialogUnlockCelestial>();
    // The price is 10, so these values sit on both sides of the limit: 9 is refused and leaves the
    // dialog open, while exactly 10 is enough and closes it.
    for (const auto& [books, stays, toast] :
         {std::tuple{9, true, "Insufficient Resources"}, std::tuple{10, false, "Coming Soon"}}) {
        // Removes the toasts left by the previous round, or by the refused click above, so that
        // toasts() returns a single entry. The step after the loop lets the destruction take
        // effect.
        for (engine::Transform* child : manager->transform()->children())
            engine::Destroy(child->gameObject());
        engine.step();
        // Set before the click, because the dialog's texts are checked as soon as it opens and
        // must already show this amount.
        screen->m_curtGuild.guild_book.amount = books;
        node.celUIDict.at("CB2")->onClick();
        ASSERT_TRUE(screen->dialogConfirmUnlock->activeSelf());
        EXPECT_EQ(text(dialog->txtQuanlitySoul), "10");
        EXPECT_EQ(text(dialog->txtCurSoul), std::to_string(books));
        dialog->Confirm();
        EXPECT_EQ(screen->dialogConfirmUnlock->activeSelf(), stays) << books;
        EXPECT_EQ(toasts(), std::vector<std::string>{toast}) << books;
    }
    EXPECT_TRUE(sent.empty()) << "no unlock request";
}

}  // namespace
