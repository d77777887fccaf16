// The officer chooser's row: the holder it sends for its slot, no choose button for the
// master, and a callback that fires once.

#include "social/UserChooseOfficer.h"

#include "GuildFixture.h"
#include "platform/ui/Button.h"

namespace {

using namespace guild_test;

class UserChooseOfficerTest : public GuildFixture {
protected:
    // Builds the row by hand with just the choose button attached, so SetData and OnTouchChoose
    // have to work with nothing else set up.
    UserChooseOfficer* row() {
        engine::GameObject* object = engine::GameObject::create("UserChooseOfficer");
        auto* made = object->addComponent<UserChooseOfficer>();
        engine::GameObject* choose = engine::GameObject::create("btnChoose");
        choose->transform()->setParent(object->transform());
        made->btnChoose = choose->addComponent<engine::Button>();
        return made;
    }
};

// Expects "current" to name whoever holds the chosen slot now, looked up from the guild reply by
// position and index. That is why the guild is received before a row is made.
TEST_F(UserChooseOfficerTest, ChoosingSendsTheSlotsHolderAndCallsBackOnce) {
    receive(inGuild(fiveMembers(), true));
    engine.step();
    struct Case {
        std::int32_t pos;
        std::int32_t idx;
        std::int64_t holder;
    };
    // Position 5 is held by 200 and the first slot of position 6 by 300. Slot 2 of position 6 has
    // no holder, so 0 is sent.
    for (const Case c : {Case{5, 0, 200}, Case{6, 0, 300}, Case{6, 2, 0}}) {
        UserChooseOfficer* chooser = row();
        chooser->SetPos(c.pos, c.idx);
        M_MemberInGuild ann;
        ann.id = 400;
        chooser->SetData(ann);
        int calls = 0;
        // The counter is captured by reference and lives for one pass of the loop, which is enough
        // because each pass makes its own row and callback.
        chooser->SetCallback([&calls](const M_MemberInGuild& chosen) {
            EXPECT_EQ(chosen.id, 400);
            ++calls;
        });
        sent.clear();
        chooser->OnTouchChoose();
        // The second call still sends a command, hence two in the list, but the callback has been
        // used up and runs again only after a new fill.
        chooser->OnTouchChoose();
        EXPECT_EQ(calls, 1) << "once per fill";
        ASSERT_EQ(cmdids().size(), 2u);
        EXPECT_EQ(sent[0].params.getText("id"), std::to_string(c.pos));
        EXPECT_EQ(sent[0].params.getLong("param"), 400);
        EXPECT_EQ(sent[0].params.getLong("current"), c.holder) << c.pos << " slot " << c.idx;
        EXPECT_FALSE(chooser->btnChoose->interactable());
    }
}

// The flag in the member data alone hides the button; no position is set and no guild is received.
TEST_F(UserChooseOfficerTest, TheMastersRowHasNoChooseButton) {
    UserChooseOfficer* chooser = row();
    M_MemberInGuild master;
    master.isMaster = true;
    chooser->SetData(master);
    EXPECT_FALSE(chooser->btnChoose->gameObject()->activeSelf());
}

}  // namespace
