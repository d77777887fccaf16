// The kingdom and element popups: which kingdoms get a box and how each is drawn, the
// countdown continued from the info answer, hours past a day, a change confirmed and
// answered (the banner art follows), and a change answer with no popup open.

#include <gtest/gtest.h>

#include "TavernFixture.h"
#include "platform/ui/SpriteCatalog.h"
#include "shop/ChangeElementPopup.h"
#include "shop/ChangeKingdomPopup.h"
#include "shop/ConfirmBox.h"
#include "shop/ElementBox.h"
#include "shop/KingdomBox.h"

namespace {

using tavern_fixture::TavernTest;
using testing_support::ScopedLogCapture;

class KingdomElementBoxTest : public TavernTest {
protected:
    template <class Box>
    std::vector<Box*> boxes(engine::GameObject* content) {
        std::vector<Box*> found;
        for (engine::Transform* child : content->transform()->children())
            if (!child->gameObject()->isDestroyFlagged())
                if (auto* box = child->gameObject()->getComponent<Box>()) found.push_back(box);
        return found;
    }
    std::vector<KingdomBox*> kingdomBoxes() {
        return boxes<KingdomBox>(tavern->changeKingdom->content.get());
    }
    std::vector<ElementBox*> elementBoxes() {
        return boxes<ElementBox>(tavern->changeElement->content.get());
    }
};

TEST_F(KingdomElementBoxTest, StatusOneIsLeftOutAndStatusTwoIsComingSoon) {
    openTavern();
    card(2).changeSummon();  // the kingdom banner
    const auto shown = kingdomBoxes();
    ASSERT_EQ(shown.size(), 3u);  // kingdom "2" (status 1) gets no box
    EXPECT_EQ(shown[0]->m_Kingdom->id, "1");
    EXPECT_EQ(shown[1]->m_Kingdom->id, "3");
    EXPECT_EQ(shown[2]->m_Kingdom->id, "4");
    // The current one counts down; the other offers its change; the coming-soon one neither.
    EXPECT_TRUE(shown[0]->timeSt->gameObject()->activeSelf());
    EXPECT_FALSE(shown[0]->btn->gameObject()->activeSelf());
    EXPECT_EQ(tavern->kingdomBox.get(), shown[0]);
    EXPECT_TRUE(shown[1]->btn->gameObject()->activeSelf());
    EXPECT_EQ(shown[1]->btnTxt->text(), "800");
    EXPECT_EQ(shown[1]->Icon->materialName(), "grey");
    EXPECT_TRUE(shown[2]->commingSoon->activeSelf());
    EXPECT_FALSE(shown[2]->btn->gameObject()->activeSelf());
    EXPECT_FALSE(shown[2]->timeSt->gameObject()->activeSelf());
    EXPECT_EQ(shown[2]->timeLeft, -1.0);
    EXPECT_NE(tavern->changeKingdom->nextKingdom->text().find(": 3"), std::string::npos);
}

TEST_F(KingdomElementBoxTest, APopupOpenedTenMinutesLaterContinuesTheCountdown) {
    openTavern();  // a period of 3600 s
    engine.runFor(600.0);
    tavern->ChangeKingdomPopup();
    EXPECT_EQ(kingdomBoxes()[0]->timeSt->text(), "00:50:00");
    engine.runFor(1.0);
    EXPECT_EQ(kingdomBoxes()[0]->timeSt->text(), "00:49:59");
}

TEST_F(KingdomElementBoxTest, APeriodPastADayShowsTheHoursModulo24) {
    openTavern(R"({"cmdid": 16013, "ec:short": 0, "point": 0, "chest": "CH1", "time": 93600,
        "kingdom": {"current": "1", "next": "3"}, "element": {"current": "401", "next": "402"},
        "summon": []})");
    tavern->ChangeElementPopup();
    EXPECT_EQ(elementBoxes()[0]->timeSt->text(), "02:00:00");
}

TEST_F(KingdomElementBoxTest, TheRunOutCurrentBoxOffersItsChange) {
    openTavern(R"({"cmdid": 16013, "ec:short": 0, "point": 0, "chest": "CH1", "time": 2,
        "kingdom": {"current": "1", "next": "3"}, "element": {"current": "401", "next": "402"},
        "summon": []})");
    tavern->ChangeKingdomPopup();
    KingdomBox& current = *kingdomBoxes()[0];
    engine.runFor(2.5);
    EXPECT_EQ(current.timeLeft, -1.0);
    EXPECT_TRUE(current.btn->gameObject()->activeSelf());
    EXPECT_FALSE(current.timeSt->gameObject()->activeSelf());
}

TEST_F(KingdomElementBoxTest, AnElementChangeIsConfirmedSentAndRedrawsTheBanner) {
    engine::SpriteCatalog::define("Sprites/Tavern/banner/tv_401", {.width = 10, .height = 10});
    engine::SpriteCatalog::define("Sprites/Tavern/banner/tv_402", {.width = 10, .height = 10});
    openTavern();
    EXPECT_EQ(card(1).bannerBG->sprite(), "Sprites/Tavern/banner/tv_401");
    card(1).changeSummon();
    const auto shown = elementBoxes();
    ASSERT_EQ(shown.size(), 2u);
    shown[1]->btn->click();
    ConfirmBox& confirm = *tavern->confirmBox.get();
    EXPECT_TRUE(confirm.gameObject()->activeSelf());
    EXPECT_EQ(tavern->changeElementBox.get(), shown[1]);
    confirm.confirmBtn->click();
    EXPECT_EQ(requests.back().params.getInt("cmdid"), 16016);
    EXPECT_EQ(requests.back().params.getText("id"), "402");
    EXPECT_FALSE(confirm.gameObject()->activeSelf());
    receive(R"({"cmdid": 16016, "ec:short": 0})");
    EXPECT_EQ(tavern->Celement, "402");
    EXPECT_EQ(tavern->elementBox.get(), shown[1]);
    EXPECT_TRUE(shown[1]->timeSt->gameObject()->activeSelf());
    EXPECT_TRUE(shown[0]->btn->gameObject()->activeSelf()) << "the old one is greyed out";
    EXPECT_EQ(card(1).bannerBG->sprite(), "Sprites/Tavern/banner/tv_402");
    engine::SpriteCatalog::remove("Sprites/Tavern/banner/tv_401");
    engine::SpriteCatalog::remove("Sprites/Tavern/banner/tv_402");
}

TEST_F(KingdomElementBoxTest, AChangeAnswerWithNoPopupOpenChangesNothing) {
    openTavern();
    tavern->ChangeKingdomPopup();
    kingdomBoxes()[1]->changeKingdomBtn();
    tavern->changeKingdom->gameObject()->setActive(false);
    receive(R"({"cmdid": 16016, "ec:short": 0})");
    EXPECT_EQ(tavern->Ckingdom, "1");
    receive(R"({"cmdid": 16016, "ec:short": 1313})");
    EXPECT_TRUE(tavern->noti->activeSelf());
    EXPECT_EQ(tavern->Ckingdom, "1");
}

}  // namespace
