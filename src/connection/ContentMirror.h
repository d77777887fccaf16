#pragma once
// The content mirror: keeps <data folder>/Data up to date with the content host before the
// login. It fetches the host's version list, deletes local files whose listed version is
// gone, downloads new, changed and missing files one at a time, and on a first run starts
// from the package "Puzzle.zip". A fetch that fails (an HTTP error, a 404, a listed file whose
// body is not its listed "length") is tried again after 1, 2, 4, 8 and 16 s, and the mirror
// ends with an error after kFetchTries tries; a long offline spell waits for the player's
// retry action instead and does not count. Each saved file leaves an update record, so a run cut
// short resumes without fetching those files again; the local "GameVersion.json" is written only
// when an update completes.
//
// Paths from the lists and archive entries are outside input: one that would leave the data
// folder is logged and skipped. An unreadable record, local list or package is logged and
// treated as absent, so it cannot fail every later start.
//
// Main thread: requests, parsing and the steps; file work goes to the FileWorkPool and is
// waited for before the next step.
//
//   ContentMirror mirror(host, std::make_unique<ThreadFileWorkPool>());
//   engine::tasks().run(mirror.Update(), alive);   ... then mirror.finished(), mirror.error()

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "connection/FileWorkPool.h"
#include "connection/M_FileV2.h"
#include "platform/core/Tasks.h"

using FileList = std::vector<M_FileV2>;

/// What the start-up controller lends the mirror.
struct MirrorHost {
    /// The content host's base address ("http://host:port/path", with or without a final "/").
    std::string HOST;
    /// Cancelled when the app quits: requests stop at their next attempt, queued file work is
    /// dropped, and the mirror ends.
    engine::CancelToken cts;
    /// True after more than 10 s without reachability.
    std::function<bool()> isDisconect = [] { return false; };
    /// True until the player uses the retry action.
    std::function<bool()> WaitRetryConnect = [] { return false; };
    /// (status, received bytes, size, total size, total received); -1 where there is none.
    std::function<void(const std::string&, double, double, double, double)> updateUI =
        [](const std::string&, double, double, double, double) {};
    std::function<void()> ResetUI = [] {};
    /// Shows one status line.
    std::function<void(const std::string&)> setStatus = [](const std::string&) {};
};

class ContentMirror {
public:
    ContentMirror(MirrorHost host, std::unique_ptr<FileWorkPool> pool);
    /// Queued file work is dropped; work already running finishes before this returns.
    ~ContentMirror();
    ContentMirror(const ContentMirror&) = delete;
    ContentMirror& operator=(const ContentMirror&) = delete;

    /// The whole update. Ends with finished() true, and error() set when it failed.
    engine::Task Update();
    bool finished() const { return finished_; }
    const std::optional<std::string>& error() const { return error_; }
    /// The update ended because it was cancelled (the app quits), not because it failed.
    bool cancelled() const { return cancelled_; }

    /// Tries of one fetch before the mirror gives up.
    static constexpr int kFetchTries = 6;
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLongestRetryMs = 30000;
    /// The wait after failed try number `tries` (1 first): doubling from 1 s, at most 30 s.
    static int retryDelayMs(int tries);

    // Display counters: TotalSize is set by each download phase (the package, then the
    // listed files) and TotalSizeDown restarts at 0 with it; each frame of a download adds
    // the bytes received since the last frame to both TotalSizeDown and lstSizeDown.
    std::int64_t TotalSize = 0;
    std::int64_t TotalSizeDown = 0;
    std::vector<std::int64_t> lstSizeDown;

    // The diff, pure and linear in the list sizes (hashed by M_FileV2Comparer).
    /// The records of `from` that `without` does not hold, in `from`'s order, each once.
    static FileList minus(const FileList& from, const FileList& without);
    /// What to delete: L minus S, except a path that an update record already brought up to
    /// the host's version (deleting it would lose a file the download then skips).
    static FileList deleteList(const std::optional<FileList>& local, const FileList& host,
                               const std::optional<FileList>& records);
    /// S minus L minus R, followed by `missing`; S whole when neither L nor R exists;
    /// nullopt when empty.
    static std::optional<FileList> GetListDownloadFile(const std::optional<FileList>& local,
                                                       const FileList& host,
                                                       const std::optional<FileList>& missing,
                                                       const std::optional<FileList>& records);
    /// The records of L (of R when L is none) whose file is not under the data folder, in
    /// order; nullopt when there is none. Refused paths are logged and left out.
    static std::optional<FileList> getListFileNotExist(const std::optional<FileList>& local,
                                                       const std::optional<FileList>& records);
    /// The records of `files` that the host still lists in the same version; the others (a
    /// local record of a file the host changed or deleted) are logged and dropped, so they are
    /// not fetched. nullopt when none is left.
    static std::optional<FileList> stillListed(const std::optional<FileList>& files,
                                               const FileList& host);
    /// HOST joined with `name` by "/" (no second "/").
    static std::string hostAddress(const std::string& host, const std::string& name);

private:
    struct Failure {
        std::string message;
    };

    engine::Task GetListCacheFile();
    std::optional<FileList> GetVersionLocal();
    engine::Task firstPackage();
    engine::Task DownloadZip();
    bool unpackPackage();
    engine::Task GetVersionGame();
    engine::Task DeleteOldFile(FileList doomed);
    engine::Task DownloadAndSave(std::optional<FileList> list);
    void WriteCacheVersion(const M_FileV2& record,
                           std::shared_ptr<std::vector<std::uint8_t>> bytes);
    engine::Task ExcuteAfterAll();
    engine::Task getJsonData(std::string name);
    /// With `exactSize`, a body of another size than `size` is a failed try.
    engine::Task downloadFile(std::string address, std::int64_t size, bool exactSize);
    /// Waits before the next try after failed try number `tries`; gives up past kFetchTries.
    engine::Task retryAfter(int tries, const std::string& address);
    engine::Task waitOffline();
    engine::Task joinPool();
    void logPoolFailures(const std::string& prefix);
    void addReceived(std::int64_t bytes);

    MirrorHost host_;
    std::unique_ptr<FileWorkPool> pool_;
    std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);

    std::optional<FileList> records_;  // R
    std::optional<FileList> local_;    // L
    std::string hostText_;             // V
    FileList hostList_;                // S
    bool packageOk_ = false;
    std::vector<std::uint8_t> body_;  // the last fetch's result

    bool finished_ = false;
    bool cancelled_ = false;
    std::optional<std::string> error_;
};
