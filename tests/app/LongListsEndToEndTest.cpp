// The client binary against the local server when a list reply runs to half a megabyte: the
// friend list and a store package tab each open with the build setting's number of entries
// (the rest logged as left out), the friend list on the few rows its recycling list keeps,
// and the screen answers the next tap, with a screenshot at each step.

#include <gtest/gtest.h>

#include <string>

#include "ClientProcess.h"
#include "devserver/Scenario.h"

namespace {

using namespace client_process;

// Compared with the bare entry text in halfMegabyteList, before the brackets and the reply around
// it are added, so the reply that is sent is always a little larger.
constexpr std::size_t kHalfMegabyte = 512 * 1024;

/// Entries made by `entry` until the list's text passes half a megabyte.
template <class Entry>
std::string halfMegabyteList(Entry entry, int& count) {
    std::string list;
    // The size is tested before each append, so the entry that crosses the mark is kept whole and
    // the JSON stays valid. The increment runs after the append, which leaves the caller's count
    // equal to the number of entries; the tests look for that number in the log.
    for (count = 0; list.size() < kHalfMegabyte; ++count)
        list += (count == 0 ? "" : ",") + entry(count);
    return "[" + list + "]";
}

// The index goes into uid, name and ia, so no two friends are alike: entry 7 has uid 500007 and ia
// 1007. An entry is under 250 bytes, so the list holds over two thousand, far above the 200 shown.
std::string friendEntry(int i) {
    return R"({"uid:long": )" + std::to_string(500000 + i) + R"(, "name": "Friend )" +
           std::to_string(i) + R"( of a very long list", "level": 30, "sid": 1, "power": 123456,
           "ia": )" +
           std::to_string(1000 + i) +
           R"(, "frame": 0, "receive": false, "send": true, "campaign": "3,7", "avatar": "1",
           "gender": 0})";
}

// The ids repeat in a cycle of three, entry 4 being sky_daily_3 again (4 % 3 = 1), so the logged
// count is of entries, not of distinct ids.
std::string packageEntry(int i) {
    static const char* const kIds[] = {"sky_daily_1", "sky_daily_3", "sky_daily_6"};
    return R"({"id": ")" + std::string(kIds[i % 3]) +
           R"(", "count": 1, "refresh": 86400, "exsist": 0, "canBuy": true, "isSale": false})";
}

// The test looks the screenshots up by these labels, so a label changed here must change in its
// ShotSet too.
constexpr const char* kFriendsTour = R"(# The header's Friends on a half-megabyte friend list.
wait-scene HomeGame
wait 60
screenshot home
tap 1200 244            # the header's "Friends"
wait-object ItemFriendList
wait 10
screenshot friends-list
tap 550 210             # the requests tab
wait 30
screenshot friends-requests
)";

constexpr const char* kStoreTour = R"(# The store on a half-megabyte package tab.
wait-scene HomeGame
wait 60
screenshot home
tap 680 36              # the header's store button
wait-screen IAP
wait 30
screenshot sky-36
tap 380 150             # sub-tab 37
wait 20
screenshot sky-37
)";

// With no SetUp here, each test must call startScenario itself before it uses the server.
class LongListsEndToEnd : public ScenarioScriptTest {};

TEST_F(LongListsEndToEnd, AHalfMegabyteFriendListOpensWithTheCappedListOnRecycledRows) {
    startScenario("friends.json");
    int count = 0;
    const std::string list = halfMegabyteList(friendEntry, count);
    // Set before play, so the client already meets the long list on its first request.
    ASSERT_TRUE(server->setReply("friend", 61000, R"({"ec:short": 0, "list": )" + list + "}"));

    const Outcome run = play(kFriendsTour);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos);
    // The 200 is written out here and in the store test; a new cap in the build setting means
    // changing both.
    EXPECT_NE(run.output.find("player list: " + std::to_string(count) +
                              " entries in the reply, the first 200 shown"),
              std::string::npos)
        << "the cap of config/build.json";
    EXPECT_EQ(sent("friend", 61008).size(), 1u) << "the requests tab answered its tap";

    const ShotSet shots(folder / "screens", {"home", "friends-list", "friends-requests"});
    ASSERT_TRUE(shots.incomplete().empty());
    const Box popup{260, 130, 760, 460};
    const Box firstRow{290, 280, 700, 96};
    EXPECT_GT(changedPixels(shots("home"), shots("friends-list"), popup), 100000);
    EXPECT_GT(changedPixels(shots("friends-list"), shots("friends-requests"), firstRow), 500)
        << "the list's rows gave way to the requests panel";
}

TEST_F(LongListsEndToEnd, AHalfMegabyteStorePackageTabOpensWithTheCappedList) {
    startScenario("store.json");
    int count = 0;
    const std::string list = halfMegabyteList(packageEntry, count);
    ASSERT_TRUE(server->setReply("iap_store", 30000,
                                 R"({"ec:short": 0, "id": "tab36", "list": )" + list + "}"));

    const Outcome run = play(kStoreTour);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    EXPECT_NE(run.output.find("store package list: " + std::to_string(count) +
                              " entries in the reply, the first 200 shown"),
              std::string::npos);
    // Opening the store and tapping sub-tab 37 each ask for a tab, so a single request would mean
    // the tap was lost.
    EXPECT_GE(sent("iap_store", 30000).size(), 2u) << "the sub-tab answered its tap";

    const ShotSet shots(folder / "screens", {"home", "sky-36", "sky-37"});
    ASSERT_TRUE(shots.incomplete().empty());
    EXPECT_GT(changedPixels(shots("home"), shots("sky-36"), Box{0, 0, 1280, 720}), 100000)
        << "the store with its cards";
}

}  // namespace
