// Whether an expedition event card, made from its template, counts down.
#include <gtest/gtest.h>

#include "modes/C_TimeEvent.h"
#include "modes/dark_gate/Expedition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "support/EngineHarness.h"

namespace {

// Checks when an event card counts down, by writing a status and a time left into one card and
// asking it: a running event with five days left does, a waiting one only with less than a day to
// go, and an inactive one does not.
class C_TimeEventTest : public testing_support::EngineTest {};

TEST_F(C_TimeEventTest, ARunningEventOrOneOpeningWithinADayCountsDown) {
    using Status = C_Enum::Status_DarkGate;
    // The limit is exclusive: 23:59:59 counts down, exactly one day does not.
    const struct {
        Status status;
        TimeSpan left;
        bool countsDown;
    } cases[] = {
        {Status::Active, TimeSpan::fromParts(5, 0, 0, 0), true},
        {Status::Waitting, TimeSpan::fromParts(0, 23, 59, 59), true},
        {Status::Waitting, TimeSpan::fromParts(1, 0, 0, 0), false},
        {Status::Waitting, TimeSpan::fromParts(2, 0, 0, 0), false},
        {Status::InActive, TimeSpan::fromParts(0, 1, 0, 0), false},
    };
    // Registered first, as Instantiate finds the card by its template name.
    Expedition::registerTemplates();
    engine::GameObject* made = engine::Instantiate(Expedition::kCardTemplate);
    ASSERT_NE(made, nullptr);
    auto* card = made->getComponent<C_TimeEvent>();
    ASSERT_NE(card, nullptr);
    for (const auto& c : cases) {
        card->timeE.status = c.status;
        card->timeE.time = c.left;
        EXPECT_EQ(card->isCDT(), c.countsDown)
            << static_cast<int>(c.status) << " " << c.left.totalSeconds();
    }
}

}  // namespace
