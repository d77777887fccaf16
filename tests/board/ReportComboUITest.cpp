// The battle view's combo report: one row per element, filled from the board's move groups and
// zeroed per turn.
#include <gtest/gtest.h>

#include "BoardScreenFixture.h"
#include "board/NodeReportPrefab.h"
#include "board/ReportComboUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "support/LogCapture.h"

namespace {

using namespace board_test;

EAT group(PuzzleType element, int cells) {
    EAT eat;
    eat.type = element;
    for (int i = 0; i < cells; ++i) eat.listLocation.push_back(Point(0, i));
    eat.numberDot = static_cast<std::uint8_t>(cells + 1);  // the panel counts cells, not this
    return eat;
}

class ReportComboUITest : public BoardScreenTest {
protected:
    void SetUp() override {
        engine::SpriteCatalog::define(NodeReportPrefab::iconPath(PuzzleType::ICE),
                                      {.width = 4, .height = 4, .alpha = {}});
        buildBattleView();
        panel = ReportComboUI::Instance;
        ASSERT_NE(panel, nullptr) << "the battle view has no combo report";
        engine.step();  // the rows are built when the panel starts
    }
    std::string row(PuzzleType element) const {
        return panel->dicCounter.at(element).get()->txtNumber.get()->text();
    }
    ReportComboUI* panel = nullptr;
};

TEST_F(ReportComboUITest, RowsShowEachElementsCellsAndATurnChangeZeroesThem) {
    ASSERT_EQ(panel->dicCounter.size(), 5u);
    EXPECT_EQ(panel->dicCounter.at(PuzzleType::ICE).get()->imgNode.get()->sprite(),
              "Sprites/Fighting/view_combo/element_2");
    rules.listEatPuzzle = {group(PuzzleType::FIRE, 3), group(PuzzleType::GROUND, 5),
                           group(PuzzleType::FIRE, 4)};
    controller->ReportCombo();
    EXPECT_EQ(row(PuzzleType::FIRE), "7");
    EXPECT_EQ(row(PuzzleType::GROUND), "5");
    EXPECT_EQ(row(PuzzleType::ICE), "0");

    // The report starts hidden; its button shows and hides it, and a hidden one still zeroes.
    engine::GameObject* body = panel->MainContent.get();
    EXPECT_FALSE(body->activeSelf());
    panel->setDisplay();
    EXPECT_TRUE(body->activeSelf());
    panel->setDisplay();
    EXPECT_FALSE(body->activeSelf());
    panel->ResetCounter();
    for (int e = 0; e <= 4; ++e) EXPECT_EQ(row(static_cast<PuzzleType>(e)), "0");
}

TEST_F(ReportComboUITest, AGroupWithoutAnElementIsLoggedAndSkipped) {
    testing_support::ScopedLogCapture log;
    rules.listEatPuzzle = {group(PuzzleType::NONE, 2), group(PuzzleType::ICE, 3)};
    controller->ReportCombo();
    EXPECT_EQ(log.count(engine::LogLevel::Warn), 1);
    EXPECT_EQ(row(PuzzleType::ICE), "3");
}

}  // namespace
