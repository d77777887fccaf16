/*
 * Runs whole content updates against real loopback HTTP hosts and checks what they leave on disk,
 * in the log and in the byte totals. A test lays out the host side in the content folder and the
 * client side under MainData, sets hooks on `host` if it needs them, then calls runMirror, which
 * steps engine frames until the update ends and returns its error or nullopt. DevServer serves the
 * content folder from disk, so a hook can change a hosted file between two tries. DroppingHost
 * takes its place where a connection has to break or requests are counted at the socket.
 */
#include "connection/ContentMirror.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "connection/C_FileLcation.h"
#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"
#include "platform/core/Time.h"
#include "platform/net/Http.h"
#include "platform/net/NetServices.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipBuilder.h"

namespace {

using testing_support::ScopedTempFolder;
using testing_support::ZipItem;

// Builds the version list as JSON text. Tests also compare it byte for byte with the list the
// mirror writes, so spacing and record order matter; no records give "[]".
std::string listText(const FileList& files) {
    std::string text = "[";
    // The text is longer than one character once a record follows the "[", so the first record
    // gets no comma before it.
    for (const M_FileV2& file : files) text += (text.size() > 1 ? "," : "") + file.toJson();
    return text + "]";
}

// The listed size comes from `content`, not from any file, so a test can host bytes that disagree
// with the record on purpose.
M_FileV2 record(std::string path, const std::string& content, std::int64_t date) {
    return {std::move(path), static_cast<std::int64_t>(content.size()), date};
}

// Any failed read gives the marker text, so a missing file can be compared like ordinary content.
std::string readOrMissing(const std::filesystem::path& file) {
    return engine::files::readText(file).value.value_or("<missing>");
}

// Counts regular files at any depth. With the error_code overload a folder that does not exist
// yields the end iterator, so it counts as 0 instead of throwing.
std::size_t filesIn(const std::filesystem::path& folder) {
    std::error_code code;
    std::size_t count = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, code);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        if (it->is_regular_file()) ++count;
    }
    return count;
}

/// A zip of exactly `size` bytes: the filler entry is stored, so its length moves the total
/// one for one.
std::vector<std::uint8_t> zipOfSize(const std::filesystem::path& scratch,
                                    std::vector<ZipItem> items, std::size_t size) {
    items.push_back({"filler.bin", ""});
    // The archive is built once with an empty filler to measure everything else. If that gives 700
    // bytes and 5000 are wanted, the filler becomes 4300 bytes. `size` must not be below the
    // overhead, because the subtraction is unsigned.
    const std::size_t overhead = testing_support::makeZip(scratch, items).size();
    items.back().content.assign(size - overhead, 'f');
    return testing_support::makeZip(scratch, items);
}

/// A loopback HTTP host whose listed paths drop the connection half way through their first
/// answer; every later answer is whole. Unknown paths get 404.
class DroppingHost {
public:
    explicit DroppingHost(std::map<std::string, std::string> files) : files_(std::move(files)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is left at 0, so the system picks a free one, and getsockname then writes it
        // back into `address`. Listening starts before the constructor returns, so a client may
        // connect before the thread reaches accept.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on loopback";
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~DroppingHost() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // Shutting the listener down makes a blocked accept fail, which ends serve() and lets this
        // join return. If listening failed in the constructor, no thread was started and there is
        // nothing to join.
        if (thread_.joinable()) thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Arms a single cut for `path`, written as in the version list, without a leading slash. It
    // has to be called before the request it should affect.
    void dropFirstAnswerOf(const std::string& path) {
        const std::lock_guard lock(mutex_);
        dropOnce_[path] = true;
    }
    // Counts requests of either method, whole or cut, under the lock shared with the serving
    // thread. A path nobody asked for gives 0.
    int requestsFor(const std::string& path) {
        const std::lock_guard lock(mutex_);
        return served_[path];
    }

private:
    void serve() {
        for (int served = 0; served < 200; ++served) {  // bounded: a test makes a few
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            answer(client);
            ::close(client);
        }
    }
    void answer(int client) {
        std::string request;
        char buffer[2048];
        // A request may arrive in several pieces, so reading goes on until the blank line that
        // ends the headers. A client that closes early gets no answer and is not counted.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // Skips the space after the method and the slash behind it: in "GET /Text/a.json HTTP/1.1"
        // the space is at 3, so the path starts at 5 and reads "Text/a.json", the form used as key
        // in the maps.
        const auto start = request.find(' ') + 2;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const bool head = request.rfind("HEAD", 0) == 0;
        std::string body;
        bool found = false;
        bool drop = false;
        {
            const std::lock_guard lock(mutex_);
            ++served_[path];
            if (auto it = files_.find(path); it != files_.end()) {
                found = true;
                body = it->second;
                // Reading and clearing the flag in one step under the lock makes the cut happen
                // once; the next request for the path finds false.
                drop = std::exchange(dropOnce_[path], false);
            }
        }
        const std::string status = found ? "200 OK" : "404 Not Found";
        // Content-Length states the full size even when the body is cut. That mismatch is how the
        // client can tell a broken transfer from a short file.
        const std::string headers = "HTTP/1.1 " + status +
                                    "\r\nContent-Length: " + std::to_string(body.size()) +
                                    "\r\nConnection: close\r\n\r\n";
        std::string reply = headers;
        // A cut answer for 200000 bytes carries 100000 of them, after which serve() closes the
        // socket. A HEAD request gets the headers alone.
        if (!head) reply += drop ? body.substr(0, body.size() / 2) : body;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    std::map<std::string, std::string> files_;
    std::map<std::string, bool> dropOnce_;
    std::map<std::string, int> served_;
    std::mutex mutex_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

// Gives each test its own data folder, content folder and running DevServer. SetUp stops at the
// first failed step, because later steps dereference the scenario and the key.
class ContentMirrorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::registerNetFrameServices();
        engine::storage::setDataFolder(data.path());
        std::string error;
        // The scenario is a small JSON object naming the content folder, so whatever hostFile
        // writes there is what the server offers.
        auto scenario = devserver::parseScenario(
            R"({"contentDir": ")" + content.path().string() + R"("})", {}, &error);
        ASSERT_TRUE(scenario) << error;
        const auto key = devserver::loadLoginCipherKey(
            std::filesystem::path(QUORLITH_SOURCE_DIR) / "config" / "cipher.json", &error);
        ASSERT_TRUE(key) << error;
        server = std::make_unique<devserver::DevServer>(std::move(*scenario),
                                                        devserver::DevServerDef{.cipherKey = *key});
        ASSERT_TRUE(server->start(&error)) << error;
    }
    void TearDown() override {
        // HTTP work is shut down while the data folder is still set, and the folder setting is
        // cleared afterwards.
        engine::Http::shutdown();
        engine::storage::setDataFolder({});
    }

    // Creates or replaces a hosted file, with its parent folders. Hooks also call it in the middle
    // of a run to make a later try succeed.
    void hostFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((content / path).parent_path());
        ASSERT_TRUE(engine::files::writeAtomic(content / path, text));
    }
    void hostList(const FileList& files) { hostFile("GameVersion.json", listText(files)); }
    void hostPackage(const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(engine::files::writeAtomic(content / "Puzzle.zip", bytes));
    }
    // Prepares the client side as an earlier run would have left it. It writes the file alone; a
    // test that wants it listed writes the local GameVersion.json as well.
    void localFile(const std::string& path, const std::string& text) {
        const auto file = C_FileLcation::MainData() / path;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::files::writeAtomic(file, text));
    }
    std::string local(const std::string& path) {
        return readOrMissing(C_FileLcation::MainData() / path);
    }

    /// Runs one mirror update to its end (bounded), on a real worker pool.
    std::optional<std::string> runMirror(std::string hostBase = {}) {
        // An empty base selects the DevServer. The other fields of `host` keep what the test
        // assigned, so hooks must be set before this call.
        host.HOST = hostBase.empty() ? server->httpBase() : hostBase;
        ContentMirror mirror(host, std::make_unique<ThreadFileWorkPool>(3));
        engine::tasks().run(mirror.Update(), {});
        // The update needs both frames and worker threads to advance: each step runs the engine
        // side, and the short sleep gives the workers time. The bound turns a stuck update into a
        // failed expectation instead of a hang. Waits between tries run on the frame clock, so
        // they do not take their full length in real time.
        for (int frame = 0; frame < 20000 && !mirror.finished(); ++frame) {
            engine.step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(mirror.finished());
        // Totals are copied out because the mirror is destroyed when this function returns.
        totalSize = mirror.TotalSize;
        totalDown = mirror.TotalSizeDown;
        return mirror.error();
    }

    // Members are destroyed in reverse order, so the server goes away before the folder it serves
    // from.
    ScopedTempFolder content, data, scratch;
    std::unique_ptr<devserver::DevServer> server;
    MirrorHost host;
    std::int64_t totalSize = 0, totalDown = 0;
};

// Traces one byte either side of the size limit: 4999 bytes are not used as a package, 5000 are.
// When it is used, a comes from the package, b is fetched because its listed date and size differ,
// and c because the package lacks it.
TEST_F(ContentMirrorTest, FirstRunUnpacksThePackageAtTheSizeBoundary) {
    const M_FileV2 a = record("Text/a.json", "package-a", 1);
    const M_FileV2 bOld = record("Text/b.json", "package-b", 1);
    const M_FileV2 bNew = record("Text/b.json", "host-b2", 2);
    const M_FileV2 c = record("Sounds/c.ogg", "host-c", 1);
    const FileList hostFiles{a, bNew, c};
    struct Case {
        std::size_t packageBytes;
        bool packageUsed;
    };
    for (const Case test : {Case{4999, false}, Case{5000, true}}) {
        SCOPED_TRACE(test.packageBytes);
        // Wiping the client folder makes the second case a first run too; otherwise the files and
        // list of the first case would already satisfy it.
        std::filesystem::remove_all(C_FileLcation::MainData());
        hostList(hostFiles);
        // Both texts for a are 9 bytes long, so either one fits the listed size and the content
        // alone tells where the file came from.
        hostFile(a.path, "hosted--a");  // as listed in the package: fetched only without it
        hostFile(bNew.path, "host-b2");
        hostFile(c.path, "host-c");
        hostPackage(zipOfSize(scratch.path(),
                              {{"GameVersion.json", listText({a, bOld})},
                               {a.path, "package-a"},
                               {bOld.path, "package-b"}},
                              test.packageBytes));

        EXPECT_EQ(runMirror(), std::nullopt);
        EXPECT_EQ(local(a.path), test.packageUsed ? "package-a" : "hosted--a");
        EXPECT_EQ(local(bNew.path), "host-b2");
        EXPECT_EQ(local(c.path), "host-c");
        EXPECT_EQ(local("GameVersion.json"), listText(hostFiles));
        // After success neither the package nor the per-file progress records may remain.
        EXPECT_FALSE(std::filesystem::exists(C_FileLcation::MainData() / "Puzzle.zip"));
        EXPECT_EQ(filesIn(C_FileLcation::Cache_VersionGame()), 0u);
        EXPECT_EQ(totalDown, totalSize);
    }
}

// Covers each outcome of comparing the two lists: equal records keep the local file, a new date or
// a missing file causes a fetch, and a record the host no longer has deletes the local file.
TEST_F(ContentMirrorTest, IncrementalRunFetchesChangedNewAndMissingAndDeletesStale) {
    const M_FileV2 same = record("Text/same.json", "local-same", 1);
    const M_FileV2 changedOld = record("Text/changed.json", "old", 1);
    const M_FileV2 changedNew = record("Text/changed.json", "new", 2);  // date only
    const M_FileV2 stale = record("Text/stale.json", "stale", 1);
    const M_FileV2 removedByUser = record("Text/gone.json", "host-gone", 1);
    const M_FileV2 fresh = record("New/fresh.json", "host-fresh", 1);
    // The gone.json record equals the host's but no such file is created, so comparing lists is
    // not enough to find it; the disk has to be checked as well.
    localFile("GameVersion.json", listText({same, changedOld, stale, removedByUser}));
    localFile(same.path, "local-same");
    localFile(changedOld.path, "local-old");
    localFile(stale.path, "stale");
    const FileList hostFiles{same, changedNew, removedByUser, fresh};
    hostList(hostFiles);
    // Hosted and local texts of same.json differ on purpose: a needless download would replace
    // "local-same" and show up below.
    hostFile(same.path, "host-same");
    hostFile(changedNew.path, "new");
    hostFile(removedByUser.path, "host-gone");
    hostFile(fresh.path, "host-fresh");

    EXPECT_EQ(runMirror(), std::nullopt);
    EXPECT_EQ(local(same.path), "local-same");
    EXPECT_EQ(local(changedNew.path), "new");
    EXPECT_EQ(local(removedByUser.path), "host-gone");
    EXPECT_EQ(local(fresh.path), "host-fresh");
    EXPECT_EQ(local(stale.path), "<missing>");
    EXPECT_EQ(local("GameVersion.json"), listText(hostFiles));
}

// Each finished file leaves a small JSON record, and a later run trusts those records. Files 0 to
// 2 are recorded as done, file 3 has a torn record and the others have none, so 3 to 9 are
// downloaded.
TEST_F(ContentMirrorTest, InterruptedRunResumesFromItsRecords) {
    FileList hostFiles;
    for (int i = 0; i < 10; ++i) {
        hostFiles.push_back(record("Text/f" + std::to_string(i) + ".json", "host", 1));
        hostFile(hostFiles.back().path, "host");
    }
    hostList(hostFiles);
    const auto records = C_FileLcation::Cache_VersionGame();
    std::filesystem::create_directories(records);
    for (int i = 0; i < 3; ++i) {
        // "saved-earlier" differs from the hosted text, so its survival proves that a recorded
        // file was not fetched again.
        localFile(hostFiles[i].path, "saved-earlier");
        ASSERT_TRUE(
            engine::files::writeAtomic(records / ("r" + std::to_string(i)), hostFiles[i].toJson()));
    }
    // Half a JSON object imitates a record cut off in mid-write. It must be logged and dropped
    // without ending the update.
    ASSERT_TRUE(engine::files::writeAtomic(records / "torn", R"({"path":"Text/f3.js)"));
    testing_support::ScopedLogCapture log;

    EXPECT_EQ(runMirror(), std::nullopt);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(local(hostFiles[i].path), i < 3 ? "saved-earlier" : "host") << i;
    }
    EXPECT_TRUE(log.contains("unreadable update record torn"));
    EXPECT_EQ(filesIn(records), 0u);
    EXPECT_EQ(local("GameVersion.json"), listText(hostFiles));
}

// Refused paths are no failures: the update still ends without an error. None of them is hosted,
// so an attempt to fetch one would end in the give-up error.
TEST_F(ContentMirrorTest, RefusedPathsAndEntriesAreSkippedAndTheRestGoesOn) {
    const M_FileV2 good = record("Text/good.json", "good", 1);
    // The four forms are a direct climb, an absolute path, a climb hidden behind a folder and an
    // empty path. "Text/../../up.txt" enters one folder and leaves two, ending one level above its
    // root. The good record comes last to show that the loop continues.
    const FileList hostFiles{record("../escape.txt", "x", 1), record("/abs.txt", "x", 1),
                             record("Text/../../up.txt", "x", 1), record("", "x", 1), good};
    hostList(hostFiles);
    hostFile(good.path, "good");
    hostPackage(
        zipOfSize(scratch.path(), {{"GameVersion.json", "[]"}, {"../outside.txt", "evil"}}, 6000));
    testing_support::ScopedLogCapture log;

    EXPECT_EQ(runMirror(), std::nullopt);
    EXPECT_EQ(local(good.path), "good");
    EXPECT_FALSE(std::filesystem::exists(data / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(data / "up.txt"));
    EXPECT_FALSE(std::filesystem::exists(data / "outside.txt"));
    EXPECT_FALSE(std::filesystem::exists("/abs.txt"));
    EXPECT_TRUE(log.contains("../outside.txt"));
    EXPECT_TRUE(log.contains("refused listed path \"../escape.txt\""));
    // The list is stored as the host sent it, refused records included.
    EXPECT_EQ(local("GameVersion.json"), listText(hostFiles));
}

// Names come from the host, so a raw line feed in one could start a log line that looks genuine.
// The package is 6000 bytes, above the size limit, so its entry names are looked at too.
TEST_F(ContentMirrorTest, AListedPathOrEntryNameWithALineFeedIsLoggedOnOneEscapedLine) {
    const M_FileV2 good = record("Text/good.json", "good", 1);
    hostList({record("../a\n12:00:00.000 error forged path", "x", 1), good});
    hostFile(good.path, "good");
    hostPackage(zipOfSize(
        scratch.path(),
        {{"GameVersion.json", "[]"}, {"../b\n12:00:00.000 error forged entry", "x"}}, 6000));
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(runMirror(), std::nullopt);
    EXPECT_EQ(local(good.path), "good");
    for (const char* forged : {"forged path", "forged entry"}) {
        SCOPED_TRACE(forged);
        // The first check looks for a real line feed before the forged text, the second for a
        // backslash followed by the letter n.
        EXPECT_FALSE(log.contains(std::string("\n12:00:00.000 error ") + forged));
        EXPECT_GE(log.countContaining(std::string("\\n12:00:00.000 error ") + forged), 1);
    }
}

TEST_F(ContentMirrorTest, HttpErrorIsRetriedUntilTheFileIsServed) {
    const M_FileV2 late = record("Text/late.json", "arrived", 1);
    hostList({late});
    int errorsShown = 0;
    host.setStatus = [&](const std::string& status) {
        if (status.find("404") == std::string::npos) return;
        // The file appears while the second error is being shown, so the third try gets it and the
        // count stays at 2.
        if (++errorsShown == 2) hostFile(late.path, "arrived");
    };
    testing_support::ScopedLogCapture log;

    EXPECT_EQ(runMirror(), std::nullopt);
    EXPECT_EQ(errorsShown, 2);
    EXPECT_EQ(local(late.path), "arrived");
    EXPECT_TRUE(log.contains("Text/late.json"));
}

// The host serves 6 bytes where the list says 14. The HTTP answer is complete in itself, so
// comparing with the listed size is what exposes it.
TEST_F(ContentMirrorTest, ShortBodyIsNeverSavedAndIsFetchedAgainUntilWhole) {
    const M_FileV2 file = record("Text/whole.json", "the whole file", 1);
    hostList({file});
    hostFile(file.path, "the wh");
    int failures = 0;
    host.setStatus = [&](const std::string& status) {
        if (status != "Download Failed") return;
        ++failures;
        // Checked at the moment of failure: neither the short file nor a record claiming it is
        // done may exist, or a restart would accept it.
        EXPECT_EQ(local(file.path), "<missing>");
        EXPECT_EQ(filesIn(C_FileLcation::Cache_VersionGame()), 0u);
        if (failures == 2) hostFile(file.path, "the whole file");
    };
    EXPECT_EQ(runMirror(), std::nullopt);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(local(file.path), "the whole file");
    const auto asked = server->contentRequests();
    // Two short answers and one whole one make three requests.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), file.path), 3);
}

TEST_F(ContentMirrorTest, FilesTheHostKeepsFailingAreTriedABoundedNumberOfTimes) {
    // A listed file the host lacks, and a host without its version list.
    const M_FileV2 lacking = record("Text/lacking.json", "never served", 1);
    struct Case {
        bool listed;
        std::string path;
    };
    for (const Case& test : {Case{true, lacking.path}, Case{false, "GameVersion.json"}}) {
        SCOPED_TRACE(test.path);
        // Removes the list left by the previous case; the second case then runs with no list on
        // the host.
        std::filesystem::remove_all(content.path() / "GameVersion.json");
        if (test.listed) hostList({lacking});
        // The server's request log keeps growing across both cases, so the count below starts from
        // this position.
        const std::size_t before = server->contentRequests().size();
        const float start = engine::Time::realtimeSinceStartup();
        const auto error = runMirror();
        ASSERT_NE(error, std::nullopt);
        EXPECT_NE(error->find("after 6 tries"), std::string::npos) << *error;
        const auto all = server->contentRequests();
        const std::vector<std::string> asked(all.begin() + static_cast<std::ptrdiff_t>(before),
                                             all.end());
        EXPECT_EQ(std::count(asked.begin(), asked.end(), test.path), ContentMirror::kFetchTries);
        // The waits between the tries, 1 + 2 + 4 + 8 + 16 s of the frame clock: no storm.
        EXPECT_GE(engine::Time::realtimeSinceStartup() - start, 31.0f);
        EXPECT_EQ(local(lacking.path), "<missing>");
    }
}

// The request log is not cut between the two runs, so the final count also proves that the second
// run never asked for f.
TEST_F(ContentMirrorTest, RestartAfterAnInterruptedUpdateSkipsFilesTheHostDeleted) {
    // A complete mirror; the host changes f but cannot serve it, so the first update deletes
    // the old f and gives up; then the host drops f from its list altogether.
    const M_FileV2 fOld = record("Text/f.json", "f-one", 1);
    const M_FileV2 fNew = record("Text/f.json", "f-two", 2);
    const M_FileV2 g = record("Text/g.json", "g", 1);
    localFile("GameVersion.json", listText({fOld, g}));
    localFile(fOld.path, "f-one");
    localFile(g.path, "g");
    hostList({fNew, g});
    hostFile(g.path, "g");
    ASSERT_NE(runMirror(), std::nullopt);
    EXPECT_EQ(local(fOld.path), "<missing>");

    hostList({g});
    // Capturing starts after the failed run, so the message must come from the second one.
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(runMirror(), std::nullopt);
    EXPECT_EQ(local("GameVersion.json"), listText({g}));
    EXPECT_TRUE(log.contains("Text/f.json is no longer listed"));
    const auto asked = server->contentRequests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), fOld.path), ContentMirror::kFetchTries);
}

// The intact extra.json entry stands before the broken one, so unpacking entry by entry straight
// into place would leave it behind. The test demands that it is gone too.
TEST_F(ContentMirrorTest, DamagedPackageLeavesNothingOfItselfAndTheFilesComeOneByOne) {
    const M_FileV2 a = record("Text/a.json", "host-a", 1);
    hostList({a});
    hostFile(a.path, "host-a");
    const std::string damaged = "content whose bytes we damage";
    auto package = zipOfSize(scratch.path(),
                             {{"GameVersion.json", listText({a})},
                              {"Text/extra.json", "only in the package"},
                              {"Text/broken.json", damaged}},
                             6000);
    // Finding the plain text inside the archive works because the entry is stored uncompressed.
    // Changing one bit keeps the length, so sizes still agree.
    const auto at = std::search(package.begin(), package.end(), damaged.begin(), damaged.end());
    ASSERT_NE(at, package.end());
    *at ^= 0x20;  // its CRC no longer matches
    hostPackage(package);
    testing_support::ScopedLogCapture log;

    EXPECT_EQ(runMirror(), std::nullopt);
    EXPECT_TRUE(log.contains("unreadable package"));
    EXPECT_EQ(local("Text/extra.json"), "<missing>");
    EXPECT_EQ(local("Text/broken.json"), "<missing>");
    EXPECT_EQ(local(a.path), "host-a");
    EXPECT_EQ(local("GameVersion.json"), listText({a}));
    EXPECT_FALSE(std::filesystem::exists(C_FileLcation::MainData() / "Puzzle.zip"));
}

// The delay is 1000 ms times 2 to the power of tries minus 1, so try 5 gives 16000, and try 6
// would give 32000 but is capped at 30000.
TEST_F(ContentMirrorTest, RetryWaitsDoubleFromOneSecondUpToThirty) {
    std::vector<int> waits;
    for (int tries = 1; tries <= 7; ++tries) waits.push_back(ContentMirror::retryDelayMs(tries));
    EXPECT_EQ(waits, (std::vector<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
}

// The first answer stops after 100000 of 200000 bytes. The second request must bring the whole
// file, and the total must not become 300000.
TEST_F(ContentMirrorTest, ConnectionDroppedMidDownloadStartsTheFileAgain) {
    const std::string big(200000, 'b');
    const M_FileV2 file = record("Data/big.bin", big, 1);
    DroppingHost dropping({{"GameVersion.json", listText({file})}, {file.path, big}});
    dropping.dropFirstAnswerOf(file.path);

    EXPECT_EQ(runMirror(dropping.base()), std::nullopt);
    EXPECT_EQ(dropping.requestsFor(file.path), 2);
    EXPECT_EQ(local(file.path), big);
    // Only the finished files: no temporary left over, no record, the list written.
    EXPECT_EQ(filesIn(C_FileLcation::MainData()), 2u);
    EXPECT_EQ(filesIn(C_FileLcation::Cache_VersionGame()), 0u);
    EXPECT_EQ(totalDown, totalSize) << "the dropped attempt's bytes are not counted twice";
}

// The connection is reported lost at the first progress report and returns at the third retry
// poll. The transfer itself completes, yet the file is requested a second time.
TEST_F(ContentMirrorTest, DownloadFinishedWhileLongOfflineIsFetchedAgainAfterRetry) {
    const std::string body(50000, 'o');
    const M_FileV2 file = record("Text/o.json", body, 1);
    DroppingHost counting({{"GameVersion.json", listText({file})}, {file.path, body}});
    bool offline = false, waiting = false;
    int retryPolls = 0;
    host.isDisconect = [&] { return offline; };
    host.WaitRetryConnect = [&] {
        if (++retryPolls == 3) waiting = offline = false;  // the player's retry action
        return waiting;
    };
    host.updateUI = [&](const std::string& status, double, double, double, double) {
        // Checking that no poll has happened yet limits the outage to one; without it the second
        // download would go offline again.
        if (status == "Dowloading..." && retryPolls == 0) offline = waiting = true;
    };

    EXPECT_EQ(runMirror(counting.base()), std::nullopt);
    EXPECT_EQ(counting.requestsFor(file.path), 2);
    EXPECT_EQ(retryPolls, 3);
    EXPECT_EQ(local(file.path), body);
}

// A list that cannot be parsed must not stop the update: the run logs it and proceeds as on a
// first start, clearing the leftover package as well.
TEST_F(ContentMirrorTest, UnreadableLocalListIsTreatedAsAbsent) {
    const M_FileV2 a = record("Text/a.json", "host-a", 1);
    hostList({a});
    hostFile(a.path, "host-a");
    localFile("GameVersion.json", R"([{"path":"Text/a.js)");
    localFile("Puzzle.zip", "cut short");  // a package left by a run that stopped mid-write
    testing_support::ScopedLogCapture log;

    EXPECT_EQ(runMirror(), std::nullopt);
    EXPECT_EQ(local(a.path), "host-a");
    EXPECT_EQ(local("GameVersion.json"), listText({a}));
    EXPECT_FALSE(std::filesystem::exists(C_FileLcation::MainData() / "Puzzle.zip"));
    EXPECT_TRUE(log.contains("Get Version on Local"));
}

TEST_F(ContentMirrorTest, CancelledUpdateLeavesTheLocalListUnchanged) {
    const M_FileV2 a = record("Text/a.json", "host-a", 1);
    hostList({a});
    hostFile(a.path, "host-a");
    localFile("GameVersion.json", "[]");
    engine::CancelSource quit;
    host.cts = quit.token();
    host.setStatus = [](const std::string&) {};
    // Cancels from inside the first progress report, while the update is under way. The run must
    // end with an error and leave the old list, since a new one would claim files that may not
    // have arrived.
    host.updateUI = [&](const std::string&, double, double, double, double) { quit.cancel(); };

    EXPECT_NE(runMirror(), std::nullopt);
    EXPECT_EQ(local("GameVersion.json"), "[]");
}

}  // namespace
