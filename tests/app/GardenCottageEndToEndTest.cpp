// The blessing garden and the retirement cottage, end to end: the client binary against the
// local server ("garden-cottage.json"), tapped through with the input script. In the garden a
// hero is blessed into a free slot, a blessed hero taken out, a cooldown skipped and the next
// slot opened; in the cottage a hero is reset, ten heroes auto-selected and retired, and the
// auto-retire switch flipped before leaving. A screenshot at each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Slot cells: seven a row from (139, 399), 166 px apart.
constexpr const char* kGardenAndCottage = R"(# The garden, then the cottage.
wait-scene HomeGame
wait 60
tap 310 440             # the town's hero menu
wait 20
tap 440 360             # "Blessing garden"
wait 10
tap 640 625             # the panel's "Enter"
wait 60
screenshot garden
tap 637 399             # slot 3, free: the hero picker
wait 20
screenshot picker
tap 510 620             # the picker's "OK": its first hero
wait 30
screenshot blessed
tap 640 530             # the result's "OK"
wait 10
screenshot bless-closed
tap 139 399             # the hero of slot 0: the removal box
wait 20
screenshot remove-box
tap 510 510             # "OK"
wait 30
screenshot removed
tap 471 399             # slot 2, cooling: the skip box
wait 20
screenshot skip-box
tap 510 510             # "OK"
wait 30
screenshot skipped
tap 969 399             # slot 5, the next slot: the unlock box
wait 20
screenshot unlock-box
tap 510 510             # "OK"
wait 30
screenshot opened
tap 80 40               # the garden's back: the hero menu
wait 30
tap 640 660             # the menu's back: the town
wait 30
screenshot town
tap 580 420             # "Cottage": the reset tab
wait 60
screenshot cottage
tap 960 628             # "Reset" of the first hero
wait 20
screenshot reset-notice
tap 510 480             # the notice's "OK"
wait 40
screenshot reset-reward
tap 40 700              # the reward popup's dimmer closes it
wait 40
screenshot reset-done
tap 770 40              # the retire tab
wait 40
screenshot retire
tap 885 657             # "Auto"
wait 20
screenshot auto-selected
tap 1105 657            # "Retire"
wait 40
screenshot retire-reward
tap 40 700              # the reward popup's dimmer
wait 40
screenshot retired
tap 1200 575            # the auto-retire switch
wait 20
screenshot switched
tap 80 40               # the cottage's back
wait 40
screenshot left
)";

// The helpers split the evidence in two: heroRequests tells what the client sent, shot tells what
// it drew. Both are meant for after play has returned, when the record and the screenshot folder
// are complete.
class GardenCottageEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("garden-cottage.json"); }
    // Extension and command must both match. The matches are copied in the order of the server's
    // record, so index 0 is the first one sent.
    std::vector<devserver::ReceivedRequest> heroRequests(int cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == "hero" && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
    // The image is fetched again on each call, so a label that stands in several rows of the table
    // below is loaded several times.
    engine::render::PixelImage shot(const std::string& label) const {
        return shotImage(folder / "screens", label);
    }
};

TEST_F(GardenCottageEndToEnd, BlessRemoveSkipOpenThenResetRetireAndSwitch) {
    const Outcome run = play(kGardenAndCottage);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    // Blessing, removing, skipping and opening all follow in the same visit, yet none of them may
    // lead to a second request for the state.
    EXPECT_EQ(heroRequests(16020).size(), 1u) << "the garden asks for its state once";
    const auto bless = heroRequests(16021);
    // The size is asserted before the element is read, here and for the requests below, because
    // indexing an empty vector is undefined behaviour.
    ASSERT_EQ(bless.size(), 1u) << run.output;
    EXPECT_EQ(bless[0].params.getText("hashH"), "mine-1") << "the highest level is picked first";
    // Slots count from 0. The script taps x = 637, which is 139 + 3 * 166, so the request must
    // carry position 3.
    EXPECT_EQ(bless[0].params.getShort("position"), 3);
    const auto remove = heroRequests(16022);
    ASSERT_EQ(remove.size(), 1u) << run.output;
    // A removal names the hero by its hash and not by the slot; this is the hero that sat in slot
    // 0.
    EXPECT_EQ(remove[0].params.getText("hashH"), "bless-1");
    const auto skip = heroRequests(16028);
    ASSERT_EQ(skip.size(), 1u) << run.output;
    // The tap at x = 471 is 139 + 2 * 166, hence position 2.
    EXPECT_EQ(skip[0].params.getShort("position"), 2);
    const auto open = heroRequests(16029);
    ASSERT_EQ(open.size(), 1u) << run.output;
    // The unlock request is checked by the id of the chosen payment, not by a slot number.
    // Changing the olive branches in the scenario can change which id is expected here.
    EXPECT_EQ(open[0].params.getText("id"), "MON1000") << "50 olive branches do not pay 100";

    EXPECT_EQ(heroRequests(16023).size(), 1u);
    const auto reset = heroRequests(16024);
    ASSERT_EQ(reset.size(), 1u) << run.output;
    EXPECT_EQ(reset[0].params.getText("hashH"), "reset-1");
    EXPECT_EQ(heroRequests(16025).size(), 1u);
    const auto retire = heroRequests(16026);
    ASSERT_EQ(retire.size(), 1u) << run.output;
    // The expected hashes are built with two digits: 9 gives "old-09" and 10 gives "old-10". The
    // order counts too, since the vectors are compared element by element.
    std::vector<std::string> firstTen;
    for (int i = 1; i <= 10; ++i)
        firstTen.push_back((i < 10 ? "old-0" : "old-") + std::to_string(i));
    EXPECT_EQ(retire[0].params.getTextArray("hashH"), firstTen) << "auto select stops at ten";
    // The script flips the switch once and then taps back. Without that last tap the script would
    // end inside the cottage, and the request expected here would not be sent.
    EXPECT_EQ(heroRequests(16027).size(), 1u) << "the flipped switch goes out on leaving";

    const Box wholeScreen{0, 0, 1280, 720};
    const Box counter{560, 285, 160, 40};
    // The row spans x 64 to 1216 and is centred on y = 399, so it takes in the centres of all
    // seven cells, from 139 to 139 + 6 * 166 = 1135.
    const Box slotRow{64, 324, 1152, 150};
    const Box retireList{25, 118, 1230, 412};
    const Box heroCount{800, 555, 170, 45};
    const Box goldInHeader{1085, 14, 170, 44};
    // Each row compares two shots within one area. The shots need not be neighbours: "garden" is
    // set against "bless-closed", skipping the picker and the result box, so that the change in
    // the counter is not mixed with a popup drawn over it. A new step needs its screenshot in the
    // script and a row here.
    const struct {
        const char* before;
        const char* after;
        Box area;
        int atLeast;
        const char* what;
    } changes[] = {
        {"garden", "picker", wholeScreen, 200000, "the picker opens"},
        {"picker", "blessed", wholeScreen, 100000, "the result box replaces it"},
        {"garden", "bless-closed", counter, 100, "2/5 becomes 3/5"},
        {"bless-closed", "remove-box", wholeScreen, 200000, "the removal box opens"},
        {"bless-closed", "removed", slotRow, 500, "slot 0 starts cooling"},
        {"removed", "skip-box", wholeScreen, 200000, "the skip box opens"},
        {"removed", "skipped", slotRow, 500, "slot 2 is free again"},
        {"skipped", "unlock-box", wholeScreen, 200000, "the unlock box opens"},
        {"skipped", "opened", slotRow, 500, "slot 5 opens"},
        {"town", "cottage", wholeScreen, 200000, "the cottage opens"},
        {"cottage", "reset-notice", wholeScreen, 200000, "the reset notice"},
        {"cottage", "reset-done", retireList, 2000, "the reset hero leaves the list"},
        {"reset-done", "retire", wholeScreen, 100000, "the retire tab"},
        {"retire", "auto-selected", retireList, 2000, "ten cells light up"},
        {"auto-selected", "retired", retireList, 20000, "ten heroes leave the list"},
        {"auto-selected", "retired", heroCount, 100, "12/12 becomes 2/2"},
        {"retired", "switched", Box{985, 550, 242, 50}, 1000, "the switch moves"},
        {"town", "left", goldInHeader, 50, "the money push raises the gold"},
    };
    // EXPECT lets the loop go on after a failure, so one run reports all the transitions that went
    // wrong, each with its two labels.
    for (const auto& change : changes) {
        // The count has to exceed atLeast: a row with 100 fails at exactly 100 changed pixels and
        // passes at 101.
        EXPECT_GT(changedPixels(shot(change.before), shot(change.after), change.area),
                  change.atLeast)
            << change.what << " (" << change.before << " -> " << change.after << ")";
    }
}

}  // namespace
