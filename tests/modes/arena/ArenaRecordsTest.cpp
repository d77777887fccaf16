// The arena records popup and its replays: the rows, the replay file check, the download
// address and the checks on the download's answer, against a local HTTP server; a long list
// on a few recycled rows whose download state stays with its record.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "connection/M_Server.h"
#include "connection/ServersManager.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "modes/arena/ArenaFixture.h"
#include "modes/arena/ItemArenaRecord.h"
#include "modes/arena/PopupRecords.h"
#include "platform/core/WallClock.h"
#include "platform/net/Http.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

/// A battle store on a free loopback port answering every download with `answer`.
class BattleStore {
public:
    // The port is bound before the thread starts, so port() is final once the constructor returns.
    // The loop then waits until the server runs, since a stop() issued earlier could miss it.
    BattleStore() {
        server_.Get("/battledata/battledata",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        // Runs on a thread of the server while the test reads and writes the same
                        // fields, so one mutex covers the answer and everything recorded.
                        std::lock_guard lock(mutex_);
                        // Counted before the response goes out, so a hit does not mean the client
                        // has the body yet. That is why settle() also waits for the active
                        // transfers.
                        ++hits_;
                        // The library decodes query values, so an escaped id is recorded in its
                        // plain form.
                        lastId_ = req.get_param_value("id");
                        lastCmd_ = req.get_param_value("cmd");
                        res.set_content(answer_, "application/json");
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BattleStore() {
        // stop() makes listen_after_bind() return. The join has to follow, because destroying a
        // thread that is still joinable ends the program.
        server_.stop();
        thread_.join();
    }
    void answer(std::string body) {
        std::lock_guard lock(mutex_);
        // Applies to requests that arrive from now on, so a test sets the answer before it presses
        // replay.
        answer_ = std::move(body);
    }
    int hits() {
        std::lock_guard lock(mutex_);
        return hits_;
    }
    std::string lastId() {
        std::lock_guard lock(mutex_);
        return lastId_;
    }
    std::string lastCmd() {
        std::lock_guard lock(mutex_);
        return lastCmd_;
    }
    int port() const { return port_; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::string answer_;
    std::string lastId_, lastCmd_;
    int hits_ = 0;
    int port_ = 0;
};

class ArenaRecordsTest : public arena_fixture::ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        folder =
            fs::temp_directory_path() /
            ("arena_records_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended without its tear-down may have left under the same name;
        // the file counts rely on an empty start.
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::storage::setDataFolder(folder);
        servers = engine::GameObject::create("Servers")->addComponent<ServersManager>();
        wasTest = ServersManager::isTest;
        // The flag is static and outlives the test, so its former value is kept for the tear-down.
        // It must be false here, because test mode swaps the server's port for a fixed one and the
        // store listens on a free port.
        ServersManager::isTest = false;
        servers->curServer = M_Server{};
        servers->curServer->Host = "127.0.0.1";
        servers->curServer->TCPPort = store.port();
        open();
    }
    void TearDown() override {
        // Comes first, so that no transfer can finish into rows, or write into a folder, that the
        // next lines remove.
        engine::Http::shutdown();
        ServersManager::isTest = wasTest;
        ArenaTest::TearDown();
        engine::storage::setDataFolder({});
        fs::remove_all(folder);
    }

    fs::path replayFolder() const { return folder / "DataServer" / "Replay"; }
    // Puts a file where the row looks for a stored replay, under the record's id as its whole
    // name, without an extension.
    void storeReplay(const std::string& name, const std::string& text) {
        fs::create_directories(replayFolder());
        std::ofstream(replayFolder() / name) << text;
    }
    static M_ArenaRecord record(const std::string& id, bool isWin = true, int point = 5,
                                int time = 0) {
        M_ArenaRecord record;
        record.idRecord = id;
        record.isWin = isWin;
        record.point = point;
        record.time = time;
        record.userRank.name = "rival";
        record.userRank.power = 1500;
        return record;
    }
    ItemArenaRecord& row(const std::string& id, bool isWin = true, int point = 5, int time = 0) {
        // Replaces the whole list with this one record, so take the reference anew after each
        // call. The at(0) throws if no row was made.
        screen->HandleGetListRecords({record(id, isWin, point, time)});
        return *rows<ItemArenaRecord>(screen->popupRecords.get()->content).at(0);
    }
    /// The record ids the shown rows show, in row order.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const ItemArenaRecord* shown :
             rows<ItemArenaRecord>(screen->popupRecords.get()->content))
            if (shown->gameObject()->activeSelf() && shown->m_record)
                ids.push_back(shown->m_record->idRecord);
        return ids;
    }
    /// Runs frames until the store has seen `hits` requests, none is in flight, no row's
    /// replay is pending and `done` holds (a loaded machine can deliver the answer frames later),
    /// then 20 frames more.
    void settle(int hits, const std::function<bool()>& done = {}) {
        // Reaching the five seconds is no failure in itself: the loop ends and the expectations
        // after the call report what is missing. The steady clock is used because a test may
        // override the wall clock.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            engine::Http::pump();
            step();
            // The hits count from the start of the test, not from this call, so a second download
            // is awaited with 2. The pending check sees only records that a row currently shows; a
            // download whose row was reused needs `done`.
            if (store.hits() >= hits && engine::Http::activeCount() == 0 && !replayPending() &&
                (!done || done()))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // With settle(0) the loop above can end on its first pass. These frames give a request
        // that should not have been sent, or a replay that should not have started, time to show
        // up.
        for (int i = 0; i < 20; ++i) {
            engine::Http::pump();
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// Whether a row's download or write is still on its way.
    bool replayPending() const {
        for (const ItemArenaRecord* shown :
             rows<ItemArenaRecord>(screen->popupRecords.get()->content))
            if (shown->isReplayPending()) return true;
        return false;
    }
    static std::string answer(const std::string& battleId, const std::string& data = "{}") {
        // The data is a JSON string even when it looks like an object: the default arrives as the
        // two characters {}. Neither argument is escaped, so quotes in them would break the body.
        return R"({"battleID": ")" + battleId + R"(", "data": ")" + data + R"("})";
    }
    std::size_t filesUnder(const fs::path& root) const {
        std::size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) ++count;
        return count;
    }

    // Constructed with the fixture, before SetUp() asks for its port, and new for each test, so
    // the hits start at zero.
    BattleStore store;
    fs::path folder;
    ServersManager* servers = nullptr;
    bool wasTest = false;
};

TEST_F(ArenaRecordsTest, AnEmptyListShowsOnlyTheEmptyNode) {
    screen->HandleGetListRecords({});
    EXPECT_TRUE(shown(screen->popupRecords.get()->nodeEmpty.get()));
    EXPECT_TRUE(rows<ItemArenaRecord>(screen->popupRecords.get()->content).empty());
    // A list with one record follows on the same popup, so the empty node has to be switched off
    // again and not just left as it was created.
    row("a");
    EXPECT_FALSE(shown(screen->popupRecords.get()->nodeEmpty.get()));
}

TEST_F(ArenaRecordsTest, WinsShowAPlusInGreenAndLossesThePointsAsSentInRed) {
    struct Case {
        bool isWin;
        int point;
        const char* text;
    };
    // The third case is a loss with positive points: it gets no plus and still shows red, so sign
    // and colour follow the result and not the number.
    for (const Case& c : {Case{true, 12, "+12"}, Case{false, -8, "-8"}, Case{false, 8, "8"}}) {
        ItemArenaRecord& item = row("a", c.isWin, c.point);
        EXPECT_EQ(text(item.txtPoint), c.text);
        const engine::Color colour = item.txtPoint.get()->color();
        // Compares the channels instead of an exact shade: more green than red for a win, and not
        // more for a loss.
        EXPECT_EQ(colour.g > colour.r, c.isWin) << c.text;
        EXPECT_EQ(item.imgStatus.get()->sprite(), c.isWin ? item.winSprite : item.loseSprite);
        step();
    }
}

TEST_F(ArenaRecordsTest, TheTimeShowsHowLongAgoTheBattleWas) {
    // The clock is set in microseconds while the text helper takes seconds. The record's time is
    // an age: 90 seconds before 1,700,000,000 is 1,699,999,910, which reads as "a minute ago".
    engine::WallClock::setOverride(1'700'000'000'000'000);
    ItemArenaRecord& item = row("a", true, 1, 90);
    EXPECT_EQ(text(item.txtTime), C_Util::CaculateRelativeTime(1'700'000'000 - 90));
    EXPECT_EQ(text(item.txtTime), "a minute ago");
    EXPECT_EQ(text(item.txtName), "rival");
    EXPECT_EQ(text(item.txtPower), C_Util::formatMoneyByText(1500));
    engine::WallClock::clearOverride();
}

TEST_F(ArenaRecordsTest, TheDownloadAddressUsesTheServerOrTheTestPort) {
    M_Server server;
    server.Host = "h";
    server.TCPPort = 8080;
    EXPECT_EQ(ItemArenaRecord::addressFor(server, false, "abc"),
              "http://h:8080/battledata/battledata?cmd=getData&id=abc");
    // The flag replaces the server's own port 8080 by 10800; host, path and query stay the same.
    EXPECT_EQ(ItemArenaRecord::addressFor(server, true, "abc"),
              "http://h:10800/battledata/battledata?cmd=getData&id=abc");
    // The id is escaped as a query value: the slash becomes %2F and the space %20, not a plus.
    EXPECT_EQ(ItemArenaRecord::addressFor(server, false, "a/b c"),
              "http://h:8080/battledata/battledata?cmd=getData&id=a%2Fb%20c");
}

TEST_F(ArenaRecordsTest, AnExistingFilePlaysWithoutAnyRequest) {
    storeReplay("abc", "{}");
    ItemArenaRecord& item = row("abc");
    item.OnTouchReplay();
    settle(0);
    EXPECT_EQ(store.hits(), 0);
    // The address is filled in only on the way to a download, so an empty one shows that the
    // stored file was found first.
    EXPECT_TRUE(item.URLDataArena.empty());
    // The value 6 is how these tests recognise a started replay; before one it is -1.
    EXPECT_EQ(manager->typeBattle, 6);
}

TEST_F(ArenaRecordsTest, AMissingFileIsDownloadedStoredAndPlayed) {
    // The answer names the same id as the record. The file is stored under the answer's id, so
    // only then does the second press find it.
    store.answer(answer("b77", "recorded"));
    ItemArenaRecord& item = row("b77");
    item.OnTouchReplay();
    settle(1, [this] { return manager->typeBattle == 6; });
    EXPECT_EQ(store.hits(), 1);
    EXPECT_EQ(store.lastCmd(), "getData");
    EXPECT_EQ(store.lastId(), "b77");
    std::ifstream stored(replayFolder() / "b77");
    std::string text((std::istreambuf_iterator<char>(stored)), {});
    EXPECT_EQ(text, "recorded");
    EXPECT_EQ(manager->typeBattle, 6);
    // The second press plays the stored file.
    item.OnTouchReplay();
    // The one hit is already counted, so this ends early and leaves the extra frames to reveal an
    // unwanted second request.
    settle(1);
    EXPECT_EQ(store.hits(), 1);
}

TEST_F(ArenaRecordsTest, PressesWhileADownloadIsOnItsWayAreIgnored) {
    testing_support::ScopedLogCapture log;
    store.answer(answer("q1", "once"));
    ItemArenaRecord& item = row("q1");
    item.OnTouchReplay();
    EXPECT_TRUE(item.isReplayPending());
    // No frame has run since the first press, so the download is certain to be pending here.
    item.OnTouchReplay();
    settle(1, [this] { return manager->typeBattle == 6; });
    EXPECT_EQ(store.hits(), 1);
    EXPECT_FALSE(item.isReplayPending());
    EXPECT_EQ(manager->typeBattle, 6);
    EXPECT_FALSE(log.contains("exception"));
    // A second download running beside the first could also show as a failed write in the log, not
    // only as a second hit.
    EXPECT_FALSE(log.contains("not stored"));
    std::ifstream stored(replayFolder() / "q1");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(stored)), {}), "once");
}

TEST_F(ArenaRecordsTest, AFailedDownloadLetsTheNextPressTryAgain) {
    store.answer("not json");
    ItemArenaRecord& item = row("q2");
    item.OnTouchReplay();
    // One hit and no pending row are enough to wait for, since this answer starts no replay.
    settle(1);
    EXPECT_FALSE(item.isReplayPending());
    // The row is not rebuilt between the presses, so the failure itself must have cleared its
    // pending state.
    store.answer(answer("q2"));
    item.OnTouchReplay();
    settle(2, [this] { return manager->typeBattle == 6; });
    EXPECT_EQ(store.hits(), 2);
    EXPECT_EQ(manager->typeBattle, 6);
}

TEST_F(ArenaRecordsTest, ABattleIdOtherThanTheRecordsDownloadsOnEveryReplay) {
    // The file is stored as "other" while the row looks for "mine". The lookup therefore misses
    // each time, and the second press makes a second request.
    store.answer(answer("other"));
    ItemArenaRecord& item = row("mine");
    item.OnTouchReplay();
    settle(1);
    item.OnTouchReplay();
    settle(2);
    EXPECT_EQ(store.hits(), 2);
    EXPECT_TRUE(fs::exists(replayFolder() / "other"));
}

TEST_F(ArenaRecordsTest, BadAnswersStoreAndPlayNothing) {
    // The first five ids cannot serve as a plain file name: empty, the two dot names, and two with
    // a separator. The rest are no JSON, a missing data, a missing id, data that is a number, and
    // an array that merely contains both key names.
    const std::string bodies[] = {answer(""),
                                  answer("."),
                                  answer(".."),
                                  answer("../x"),
                                  answer("a/b"),
                                  "not json",
                                  R"({"battleID": "ok"})",
                                  R"({"data": "x"})",
                                  R"({"battleID": "ok", "data": 5})",
                                  R"(["battleID", "data"])"};
    int hits = 0;
    for (const std::string& body : bodies) {
        store.answer(body);
        row("r1").OnTouchReplay();
        // Each body must cause exactly one more request. A file stored or a download left pending
        // by an earlier body would keep the count from rising.
        settle(++hits);
        ASSERT_EQ(store.hits(), hits) << body;
        EXPECT_EQ(manager->typeBattle, -1) << body;
    }
    // Counts from the top folder and not from the replay folder, because "../x" would have landed
    // one level higher, in DataServer.
    EXPECT_EQ(filesUnder(folder), 0u);
}

TEST_F(ArenaRecordsTest, AnOversizeBodyIsAFailedDownload) {
    // The data alone is as long as the limit. The JSON around it, 31 characters with this id,
    // takes the body past it.
    store.answer(answer("big", std::string(ItemArenaRecord::kMaxRecordBytes, 'x')));
    row("big").OnTouchReplay();
    settle(1);
    EXPECT_EQ(filesUnder(folder), 0u);
    EXPECT_EQ(manager->typeBattle, -1);
}

TEST_F(ArenaRecordsTest, AnEmptyAnswerShowsTheNotice) {
    store.answer("");
    row("e").OnTouchReplay();
    settle(1);
    // Exactly one notice: an empty body is reported to the player, and nothing is stored.
    EXPECT_EQ(toastTexts().size(), 1u);
    EXPECT_EQ(filesUnder(folder), 0u);
}

TEST_F(ArenaRecordsTest, AnIdThatLeavesTheReplayFolderTouchesNothingOutsideIt) {
    fs::create_directories(folder / "DataServer");
    // From DataServer/Replay, the id "../../x" names exactly this file, so a lookup that followed
    // it would have a replay to play and send no request.
    std::ofstream(folder / "x") << "{}";
    store.answer(answer("fine", "data"));
    row("../../x").OnTouchReplay();
    settle(1);
    // Not read as a replay: it went to the download, escaped, and only the answer's file is new.
    EXPECT_EQ(store.hits(), 1);
    EXPECT_EQ(store.lastId(), "../../x");
    EXPECT_TRUE(fs::exists(replayFolder() / "fine"));
    // The two files are the x written above and the stored "fine".
    EXPECT_EQ(filesUnder(folder), 2u);
}

TEST_F(ArenaRecordsTest, WithoutAServerTheRowReusesItsLastAddress) {
    store.answer(answer("z1", "d"));
    ItemArenaRecord& item = row("z1");
    // The server goes away only after the row was made. The first press has neither a server nor
    // an earlier address, so nothing is sent.
    servers->curServer.reset();
    item.OnTouchReplay();
    settle(0);
    EXPECT_EQ(store.hits(), 0);
    // Set by hand in place of an address kept from an earlier press. With no server to build a new
    // one from, the row has to use this as it is.
    item.URLDataArena = "http://127.0.0.1:" + std::to_string(store.port()) +
                        "/battledata/battledata?cmd=getData&id=z1";
    item.OnTouchReplay();
    settle(1);
    EXPECT_EQ(store.hits(), 1);
}

TEST_F(ArenaRecordsTest, ALongListKeepsAFewRowsAndADownloadOutOfViewKeepsItsStateAndPlays) {
    std::vector<M_ArenaRecord> records;
    // The ids run from r0 to r59, so r1 is the second from the top and r59 the last.
    for (int i = 0; i < 60; ++i) records.push_back(record("r" + std::to_string(i)));
    screen->HandleGetListRecords(records);
    step();
    PopupRecords& popup = *screen->popupRecords.get();
    const std::vector<ItemArenaRecord*> made = rows<ItemArenaRecord>(popup.content);
    EXPECT_LE(made.size(), 8u) << "only the rows in view are made";
    // The second row: at the list's end it shows a record near the end (the first row may
    // be the hidden one there).
    ASSERT_GE(made.size(), 2u);
    ItemArenaRecord& pressed = *made[1];
    ASSERT_EQ(pressed.m_record->idRecord, "r1");

    store.answer(answer("r1", "second"));
    pressed.OnTouchReplay();
    ASSERT_TRUE(pressed.isReplayPending());
    // Zero is the bottom of the list. No frame passes between the press and the scroll, so the
    // download is still on its way when the row is given another record.
    popup.scroll->setVerticalNormalizedPosition(0.0f);
    step();
    const std::vector<std::string> atEnd = shownIds();
    ASSERT_FALSE(atEnd.empty());
    EXPECT_EQ(atEnd.back(), "r59");
    EXPECT_EQ(std::find(atEnd.begin(), atEnd.end(), "r1"), atEnd.end());
    // The same row object is still in use, which gives the next checks their meaning: they compare
    // one object before and after it changed its record.
    ASSERT_TRUE(pressed.gameObject()->activeSelf());
    EXPECT_NE(pressed.m_record->idRecord, "r1") << "the row shows another record now";
    EXPECT_FALSE(pressed.isReplayPending()) << "the other record has no download";
    EXPECT_TRUE(pressed.URLDataArena.empty()) << "nor the former record's address";
    // The popup answers by record id, so the state can be asked for while no row shows r1.
    EXPECT_TRUE(popup.isReplayPending("r1"));

    // The condition is needed here: no visible row is pending any more, so without it the wait
    // could end before the replay has started.
    settle(1, [this] { return manager->typeBattle == 6; });
    EXPECT_EQ(store.hits(), 1);
    EXPECT_EQ(manager->typeBattle, 6) << "the download finished out of view still plays";
    EXPECT_FALSE(popup.isReplayPending("r1"));
    std::ifstream stored(replayFolder() / "r1");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(stored)), {}), "second");
}

}  // namespace
