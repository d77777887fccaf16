// The honour screen: claim statuses from the server, the shown rank's claim state, paging,
// claiming, benefit lines, and a status reply that does not read.
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "battle/RewardConditions.h"
#include "connection/Honor.h"
#include "data/C_Util.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/rewardPrf.h"

namespace {

using connection_test::ProfileFixture;
using connection_test::reply;
using testing_support::ScopedLogCapture;

M_ItemRes item(const std::string& id, std::int32_t amount) {
    M_ItemRes res;
    res.id = id;
    res.amount = amount;
    return res;
}

class HonorTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        for (int id = 0; id < 4; ++id) {
            auto rank = std::make_shared<M_Honor>();
            rank->id = id;
            rank->name = "rank <" + std::to_string(id) + "> ok";
            rank->reward = {item("MON1000", 100 * (id + 1)), item("MON1001", 5)};
            rank->benefit = {item("0", 10 + id)};
            GameManager::instance->honorConfig.add(id, rank);
        }
        sprite("Sprites/ResourceBig/MON1001");
        user().vip = 2;
        screen = make<Honor>("Prefabs/Profile/Honor");
        ASSERT_NE(screen, nullptr);
        engine::Templates::add(GameManager::instance->RewardPrf, &RewardConditions::build);
    }
    static M_Honor& rank(int id) { return **GameManager::instance->honorConfig.find(id); }
    static bool lit(const std::string& badge) { return NotiManager::instance->isLit(badge); }
    static void receive(const std::string& json) { HandleUserInfo::onMessage(reply(json)); }
    std::vector<engine::GameObject*> icons() const {
        return liveChildren(*screen->nodeRewards.get());
    }
    std::vector<engine::GameObject*> benefitLines() const {
        return liveChildren(*screen->benefitsScroll->content()->gameObject());
    }
    bool iconsGrey() const {
        for (engine::GameObject* icon : icons())
            if (icon->getComponent<rewardPrf>()->Icon->materialName() != screen->Grey) return false;
        return true;
    }
    /// The reward cells of the open reward popup; none without a popup.
    static std::vector<const rewardPrf*> rewardPopupCells() {
        std::vector<const rewardPrf*> cells;
        const auto* popup = engine::findObjectOfType<RewardConditions>();
        if (!popup) return cells;
        std::vector<engine::Transform*> pending{popup->transform()};
        while (!pending.empty()) {
            engine::Transform* at = pending.back();
            pending.pop_back();
            if (const auto* cell = at->gameObject()->getComponent<rewardPrf>())
                cells.push_back(cell);
            for (engine::Transform* child : at->children()) pending.push_back(child);
        }
        return cells;
    }
    bool claimShown() const { return screen->claimBtn->gameObject()->activeSelf(); }

    Honor* screen = nullptr;
};

TEST_F(HonorTest, StatusesReachTheRanksAndBadgesAndTheScreenOpensOnTheOwnRank) {
    ScopedLogCapture log;
    receive(R"({"cmdid": 62001, "ec:short": 0, "list": [{"id": 0, "status": 2},
        {"id": 1, "status": 3}, {"id": 2, "status": 1}, {"id": 9, "status": 3}]})");
    EXPECT_EQ(log.errors(), 1);  // rank 9 is not in the table
    EXPECT_EQ(rank(0).status, 2);
    EXPECT_EQ(rank(1).status, 3);
    EXPECT_EQ(rank(2).status, 1);
    EXPECT_EQ(rank(3).status, 0);  // not listed
    EXPECT_FALSE(lit("honor#0"));
    EXPECT_TRUE(lit("honor#1"));
    EXPECT_FALSE(lit("honor#2"));
    EXPECT_EQ(screen->C_honor, 2);
    EXPECT_EQ(screen->HonorName->parsed().plainText(), "RANK <2> OK");
    EXPECT_EQ(screen->noti->id, "honor#2");
    EXPECT_TRUE(lit("honor#change"));  // rank 1 can be claimed while rank 2 is shown
    screen->prevBtn();
    EXPECT_FALSE(lit("honor#change"));  // rank 1 itself is shown now
}

TEST_F(HonorTest, TheClaimButtonAndTheRewardsFollowTheShownRanksStatus) {
    struct Case {
        std::int32_t status;
        bool shown;
        bool interactable;
        bool buttonGrey;
        bool iconsGrey;
    };
    for (const Case& c : {Case{0, true, true, false, false}, Case{1, true, false, true, true},
                          Case{2, false, true, false, true}, Case{3, true, true, false, false}}) {
        rank(3).status = c.status;
        screen->setData(3);
        SCOPED_TRACE(c.status);
        EXPECT_EQ(claimShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(screen->claimBtn->interactable(), c.interactable);
        }
        EXPECT_EQ(screen->claimBtn->targetGraphic()->materialName() == screen->Grey, c.buttonGrey);
        ASSERT_EQ(icons().size(), 2u);
        EXPECT_EQ(iconsGrey(), c.iconsGrey);
    }
    const rewardPrf* first = icons()[0]->getComponent<rewardPrf>();
    EXPECT_EQ(first->Icon->sprite(), "Sprites/ResourceBig/MON1000");
    EXPECT_EQ(first->Value->text(), C_Util::formatMoneyByText(400));
}

TEST_F(HonorTest, PagingWrapsAroundBothEnds) {
    screen->C_honor = 3;
    screen->nextBtn();
    EXPECT_EQ(screen->C_honor, 0);
    EXPECT_EQ(screen->HonorName->parsed().plainText(), "RANK <0> OK");
    screen->prevBtn();
    EXPECT_EQ(screen->C_honor, 3);
    screen->prevBtn();
    EXPECT_EQ(screen->C_honor, 2);
}

TEST_F(HonorTest, AClaimShowsTheRewardsAndMarksTheRankClaimedOnlyWhenTheServerAgrees) {
    receive(
        R"({"cmdid": 62001, "ec:short": 0, "list": [{"id": 2, "status": 3}, {"id": 3, "status": 3}]})");
    ASSERT_TRUE(lit("honor#2"));
    ASSERT_TRUE(lit("honor#change"));

    screen->onClaim();
    ASSERT_EQ(screen->listReward.size(), 2u);
    receive(R"({"cmdid": 62000, "ec:short": 2500})");  // refused
    EXPECT_EQ(toastTexts().size(), 1u);
    EXPECT_EQ(rank(2).status, 3);
    EXPECT_TRUE(claimShown());
    EXPECT_TRUE(rewardPopupCells().empty());
    EXPECT_EQ(screen->listReward.size(), 2u);

    receive(R"({"cmdid": 62000, "ec:short": 0})");
    EXPECT_EQ(rewardPopupCells().size(), 2u);
    EXPECT_EQ(rank(2).status, 2);
    EXPECT_FALSE(claimShown());
    EXPECT_TRUE(iconsGrey());
    EXPECT_FALSE(lit("honor#2"));
    EXPECT_TRUE(lit("honor#change"));  // rank 3 still waits
}

TEST_F(HonorTest, BenefitLinesPutTheAmountInPlaceOfTheTermsFirstBracketedNumber) {
    rank(1).benefit = {item("0", 25), item("1", 25), item("2", 3), item("5", 1),
                       item("6", 1),  item("8", 1),  item("9", 1), item("13", 4)};
    screen->setData(1);
    const auto lines = benefitLines();
    ASSERT_EQ(lines.size(), 8u);
    const auto text = [&](std::size_t i) {
        return lines[i]->getComponentInChildren<engine::Text>(true)->text();
    };
    EXPECT_EQ(text(0), "Attack +25%");
    EXPECT_EQ(text(1), "25 gold, 25 again, [7] stays");
    EXPECT_EQ(text(2), "Free rename");  // no bracketed number: shown as it is
    for (std::size_t hidden = 3; hidden < 7; ++hidden)
        EXPECT_FALSE(lines[hidden]->activeSelf()) << hidden;
    EXPECT_TRUE(lines[7]->activeSelf());
    EXPECT_EQ(text(7), "");  // an unknown number keeps the line's own text
}

TEST_F(HonorTest, AStatusReplyThatDoesNotReadChangesNothingAndIsLogged) {
    rank(1).status = 3;
    for (const char* bad :
         {R"({"cmdid": 62001, "ec:short": 0, "list": [{"id": 1, "status": 1}, 5]})",
          R"({"cmdid": 62001, "ec:short": 0, "list": [{"id": 1, "status": "one"}]})",
          R"({"cmdid": 62001, "ec:short": 0})"}) {
        ScopedLogCapture log;
        receive(bad);
        EXPECT_EQ(log.errors(), 1) << bad;
        EXPECT_EQ(rank(1).status, 3) << bad;
        EXPECT_EQ(screen->HonorName->text(), "") << bad;  // the screen was never drawn
    }
}

}  // namespace
