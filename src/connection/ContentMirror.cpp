#include "connection/ContentMirror.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

#include "connection/Archiver.h"
#include "connection/C_FileLcation.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/Http.h"
#include "platform/storage/Files.h"
#include "platform/storage/SafePath.h"

namespace {

using RecordSet = std::unordered_set<M_FileV2, M_FileV2Comparer, M_FileV2Comparer>;
using StopFlag = std::shared_ptr<std::atomic<bool>>;

constexpr const char* kVersionList = "GameVersion.json";
constexpr const char* kPackage = "Puzzle.zip";
constexpr std::size_t kMinPackageBytes = 5000;
constexpr int kOfflineWaitMs = 500;

/// The file of a listed path under the data folder, or nullopt (logged) when refused.
std::optional<std::filesystem::path> dataPath(const std::string& path) {
    auto resolved = engine::storage::resolveUnder(C_FileLcation::MainData(), path,
                                                  engine::storage::Kind::RelativePath);
    if (!resolved)
        engine::log::error("content mirror: refused listed path \"", engine::log::outside(path),
                           "\"");
    return resolved;
}

bool fileExists(const std::filesystem::path& file) {
    std::error_code code;
    return std::filesystem::is_regular_file(file, code);
}

std::string logList(const FileList& files) {
    std::string text;
    for (const M_FileV2& file : files) text += "\n" + engine::log::escapeControls(file.ToString());
    return text;
}

std::string httpFailureText(const engine::HttpResponse& response) {
    return response.error.empty() ? engine::httpResultName(response.result) : response.error;
}

}  // namespace

ContentMirror::ContentMirror(MirrorHost host, std::unique_ptr<FileWorkPool> pool)
    : host_(std::move(host)), pool_(std::move(pool)) {}

ContentMirror::~ContentMirror() {
    stopped_->store(true);
    pool_->stop();
}

// ---- the diff ----

FileList ContentMirror::minus(const FileList& from, const FileList& without) {
    RecordSet excluded(without.begin(), without.end());
    FileList result;
    for (const M_FileV2& file : from) {
        if (excluded.insert(file).second) result.push_back(file);
    }
    return result;
}

FileList ContentMirror::deleteList(const std::optional<FileList>& local, const FileList& host,
                                   const std::optional<FileList>& records) {
    if (!local) return {};
    FileList doomed = minus(*local, host);
    if (!records || doomed.empty()) return doomed;
    const RecordSet current(host.begin(), host.end());
    std::unordered_set<std::string> refreshed;
    for (const M_FileV2& record : *records) {
        if (current.contains(record)) refreshed.insert(record.path);
    }
    std::erase_if(doomed, [&](const M_FileV2& file) { return refreshed.contains(file.path); });
    return doomed;
}

std::optional<FileList> ContentMirror::GetListDownloadFile(const std::optional<FileList>& local,
                                                           const FileList& host,
                                                           const std::optional<FileList>& missing,
                                                           const std::optional<FileList>& records) {
    FileList result;
    if (!local && !records) {
        result = host;
    } else {
        FileList without;
        if (local) without = *local;
        if (records) without.insert(without.end(), records->begin(), records->end());
        result = minus(host, without);
    }
    if (missing) result.insert(result.end(), missing->begin(), missing->end());
    engine::log::info("ListDownload: ", result.size(), " Files");
    if (result.empty()) return std::nullopt;
    return result;
}

std::optional<FileList> ContentMirror::getListFileNotExist(const std::optional<FileList>& local,
                                                           const std::optional<FileList>& records) {
    const std::optional<FileList>& source = local ? local : records;
    if (!source) return std::nullopt;
    FileList missing;
    for (const M_FileV2& file : *source) {
        const auto target = dataPath(file.path);
        if (target && !fileExists(*target)) missing.push_back(file);
    }
    engine::log::info("File not Exist: ", missing.size(), " files");
    if (missing.empty()) return std::nullopt;
    return missing;
}

std::optional<FileList> ContentMirror::stillListed(const std::optional<FileList>& files,
                                                   const FileList& host) {
    if (!files) return std::nullopt;
    const RecordSet listed(host.begin(), host.end());
    FileList kept;
    for (const M_FileV2& file : *files) {
        if (listed.contains(file)) {
            kept.push_back(file);
        } else {
            engine::log::info("content mirror: ", engine::log::outside(file.path),
                              " is no longer listed in that version; not fetched");
        }
    }
    if (kept.empty()) return std::nullopt;
    return kept;
}

int ContentMirror::retryDelayMs(int tries) {
    std::int64_t delay = kFirstRetryMs;
    for (int i = 1; i < tries && delay < kLongestRetryMs; ++i) delay *= 2;
    return static_cast<int>(std::min<std::int64_t>(delay, kLongestRetryMs));
}

std::string ContentMirror::hostAddress(const std::string& host, const std::string& name) {
    if (!host.empty() && host.back() == '/') return host + name;
    return host + "/" + name;
}

// ---- the sequence ----

engine::Task ContentMirror::Update() {
    try {
        co_await GetListCacheFile();
        local_ = GetVersionLocal();
        if (!local_) co_await firstPackage();
        co_await GetVersionGame();
        // A missing file is fetched again only in the version the host still lists: an old
        // version's address may be gone (a loop on a 404) or hold another length.
        const auto missing = stillListed(getListFileNotExist(local_, records_), hostList_);
        co_await DeleteOldFile(deleteList(local_, hostList_, records_));
        co_await DownloadAndSave(GetListDownloadFile(local_, hostList_, missing, records_));
        co_await ExcuteAfterAll();
    } catch (const Failure& failure) {
        error_ = failure.message;
    } catch (const engine::TaskCancelled&) {
        error_ = "content mirror cancelled";
        cancelled_ = true;
    }
    if (error_) {
        stopped_->store(true);
        pool_->stop();
        engine::log::error("content mirror: ", *error_);
    }
    finished_ = true;
}

engine::Task ContentMirror::GetListCacheFile() {
    const std::filesystem::path folder = C_FileLcation::Cache_VersionGame();
    if (auto made = engine::files::makeFolders(folder); !made) {
        engine::log::error("Get List Cache\n", made.error);
        throw Failure{"Error get list cache"};
    }
    auto entries = engine::files::listFolder(folder);
    if (!entries) {
        engine::log::error("Get List Cache\n", entries.error);
        throw Failure{"Error get list cache"};
    }
    FileList records;
    for (const engine::files::FolderEntry& entry : *entries) {
        if (entry.isFolder) continue;
        const std::filesystem::path file = folder / entry.name;
        auto text = engine::files::readText(file);
        std::string error = text.error;
        std::optional<M_FileV2> record;
        if (text) record = M_FileV2::parseRecord(*text, &error);
        if (record) {
            records.push_back(std::move(*record));
        } else {
            // A record cut short by a crash: its file is fetched again, and the record goes
            // so that it is not read at every start.
            engine::log::error("content mirror: unreadable update record ",
                               engine::log::outside(entry.name), ": ", error);
            engine::files::removeFile(file);
        }
        co_await engine::yieldFrame(host_.cts);
    }
    engine::log::info("List Cache: ", records.size(), " Files");
    if (records.empty()) co_return;
    records_ = minus(records, {});
}

std::optional<FileList> ContentMirror::GetVersionLocal() {
    const std::filesystem::path file = C_FileLcation::MainData() / kVersionList;
    if (!fileExists(file)) return std::nullopt;
    auto text = engine::files::readText(file);
    std::string error = text.error;
    std::optional<FileList> list;
    if (text) list = M_FileV2::parseList(*text, &error);
    // Unreadable (cut short when the app stopped): as if there were no complete mirror.
    if (!list) engine::log::error("Get Version on Local\n", error);
    return list;
}

engine::Task ContentMirror::firstPackage() {
    const std::filesystem::path package = C_FileLcation::MainData() / kPackage;
    bool leftOver = fileExists(package);
    for (;;) {
        if (!leftOver) {
            co_await DownloadZip();
            if (!packageOk_) co_return;
            host_.ResetUI();
            host_.setStatus("Loading...");
        }
        if (unpackPackage()) {
            local_ = GetVersionLocal();
            co_return;
        }
        // A package left by an earlier run may be cut short: fetch it once more.
        if (!leftOver) co_return;
        leftOver = false;
    }
}

bool ContentMirror::unpackPackage() {
    const std::filesystem::path package = C_FileLcation::MainData() / kPackage;
    const engine::files::FileStatus unpacked =
        Archiver::Decompress(package, C_FileLcation::MainData(), true);
    engine::files::removeFile(package);
    if (!unpacked) engine::log::error("content mirror: unreadable package: ", unpacked.error);
    return unpacked.ok();
}

engine::Task ContentMirror::DownloadZip() {
    packageOk_ = false;
    const std::string address = hostAddress(host_.HOST, kPackage);
    engine::log::info("content mirror: package ", address);
    const engine::HttpRequest head = engine::Http::head(
        address, {{"Cache-Control", "max-age=0, no-cache, no-store"}, {"Pragma", "no-cache"}});
    while (!head.isDone()) co_await engine::yieldFrame(host_.cts);
    const engine::HttpResponse& response = head.response();
    if (!response.ok()) {
        engine::log::error("content mirror: package HEAD: ", httpFailureText(response));
        host_.setStatus(httpFailureText(response));
    }
    const auto length = response.header("Content-Length");
    if (!response.ok() || !length) co_return;
    std::int64_t size = 0;
    try {
        std::size_t used = 0;
        size = std::stoll(std::string(*length), &used);
        if (used != length->size() || size < 0) throw std::invalid_argument("not a size");
    } catch (const std::exception&) {
        throw Failure{"package Content-Length is not a number: " + std::string(*length)};
    }
    TotalSize = size;
    TotalSizeDown = 0;
    co_await downloadFile(address, size, false);
    if (body_.size() < kMinPackageBytes) {
        engine::log::info("content mirror: no package (", body_.size(), " bytes)");
        co_return;
    }
    const std::filesystem::path folder = C_FileLcation::MainData();
    const auto made = engine::files::makeFolders(folder);
    const auto written = made ? engine::files::writeAtomic(folder / kPackage, body_) : made;
    body_.clear();
    if (!written) throw Failure{"package not written: " + written.error};
    packageOk_ = true;
}

engine::Task ContentMirror::GetVersionGame() {
    co_await getJsonData(kVersionList);
    hostText_.assign(body_.begin(), body_.end());
    body_.clear();
    std::string error;
    auto list = M_FileV2::parseList(hostText_, &error);
    if (!list) {
        engine::log::error("Error Get version on Server!\n", error);
        throw Failure{"Error Get version on Server!"};
    }
    hostList_ = std::move(*list);
    for (const M_FileV2& file : hostList_) {
        const auto target = dataPath(file.path);
        if (!target) continue;
        pool_->submit([folder = target->parent_path(), stopped = stopped_]() -> std::string {
            if (stopped->load()) return {};
            return engine::files::makeFolders(folder).error;
        });
    }
    co_await joinPool();
    logPoolFailures("Error Get version on Server!\n");
}

engine::Task ContentMirror::DeleteOldFile(FileList doomed) {
    engine::log::info("List Delete", logList(doomed));
    for (const M_FileV2& file : doomed) {
        const auto target = dataPath(file.path);
        if (!target) continue;
        pool_->submit([target = *target, path = file.path]() -> std::string {
            if (engine::files::removeFile(target)) return {};
            return "Error Delete File: " + path;
        });
    }
    co_await joinPool();
    logPoolFailures("");
}

engine::Task ContentMirror::DownloadAndSave(std::optional<FileList> list) {
    if (!list) co_return;
    TotalSize = 0;
    for (const M_FileV2& file : *list) TotalSize += file.length;
    TotalSizeDown = 0;
    co_await engine::yieldFrame(host_.cts);
    for (const M_FileV2& file : *list) {
        const auto target = dataPath(file.path);
        if (!target) continue;
        co_await downloadFile(hostAddress(host_.HOST, file.path), file.length, true);
        if (body_.empty()) {
            engine::log::error("Download Failed: ", engine::log::outside(file.path));
            continue;
        }
        WriteCacheVersion(file, std::make_shared<std::vector<std::uint8_t>>(std::move(body_)));
        body_.clear();
    }
    co_await joinPool();
    logPoolFailures("content mirror: ");
}

void ContentMirror::WriteCacheVersion(const M_FileV2& record,
                                      std::shared_ptr<std::vector<std::uint8_t>> bytes) {
    const auto target = dataPath(record.path);
    if (!target) return;
    pool_->submit([target = *target, bytes = std::move(bytes), recordText = record.toJson(),
                   recordFile = C_FileLcation::Cache_VersionGame() / engine::crypto::randomUuid(),
                   stopped = stopped_]() -> std::string {
        if (stopped->load()) return {};
        if (auto made = engine::files::makeFolders(target.parent_path()); !made) return made.error;
        // The file first, its record after: a record never names a file that is not saved.
        if (auto saved = engine::files::writeAtomic(target, *bytes); !saved) return saved.error;
        return engine::files::writeAtomic(recordFile, recordText).error;
    });
}

engine::Task ContentMirror::ExcuteAfterAll() {
    pool_->submit([file = C_FileLcation::MainData() / kVersionList, text = hostText_,
                   stopped = stopped_]() -> std::string {
        if (stopped->load()) return {};
        const auto written = engine::files::writeAtomic(file, text);
        return written ? std::string() : "Error File Write Text: \n" + written.error;
    });
    pool_->submit([folder = C_FileLcation::Cache_VersionGame(), stopped = stopped_]() {
        auto entries = engine::files::listFolder(folder);
        if (!entries) return "Error Delete Cache\n" + entries.error;
        std::string failures;
        for (const engine::files::FolderEntry& entry : *entries) {
            if (entry.isFolder) continue;
            if (stopped->load()) {
                failures += "Error Delete Cache\ncancelled: " + entry.name + "\n";
                continue;
            }
            if (auto removed = engine::files::removeFile(folder / entry.name); !removed) {
                failures += "Error Delete Cache\n" + removed.error + "\n";
            }
        }
        return failures;
    });
    co_await joinPool();
    logPoolFailures("");
}

// ---- fetching ----

engine::Task ContentMirror::waitOffline() {
    if (host_.cts.cancelled()) throw engine::TaskCancelled{};
    if (!host_.isDisconect()) co_return;
    while (host_.WaitRetryConnect()) co_await engine::delay(kOfflineWaitMs, host_.cts);
}

engine::Task ContentMirror::getJsonData(std::string name) {
    const std::string address = hostAddress(host_.HOST, name);
    engine::log::info("content mirror: ", address);
    int tries = 0;  // failed tries while online
    for (;;) {
        co_await waitOffline();
        const engine::HttpRequest request = engine::Http::get(address);
        while (!request.isDone()) co_await engine::yieldFrame(host_.cts);
        const engine::HttpResponse& response = request.response();
        if (!response.ok()) {
            engine::log::error("content mirror: ", address, ": ", httpFailureText(response));
            host_.updateUI(httpFailureText(response), -1, -1, -1, -1);
            if (!host_.isDisconect()) co_await retryAfter(++tries, address);
            continue;
        }
        if (host_.isDisconect()) continue;
        body_ = response.body;
        co_return;
    }
}

engine::Task ContentMirror::retryAfter(int tries, const std::string& address) {
    if (tries >= kFetchTries) {
        throw Failure{"gave up on " + address + " after " + std::to_string(tries) + " tries"};
    }
    co_await engine::delay(retryDelayMs(tries), host_.cts);
}

engine::Task ContentMirror::downloadFile(std::string address, std::int64_t size, bool exactSize) {
    const auto show = [&](double received) {
        host_.updateUI("Dowloading...", received, static_cast<double>(size),
                       static_cast<double>(TotalSize), static_cast<double>(TotalSizeDown));
    };
    int tries = 0;  // failed tries while online
    for (;;) {
        co_await waitOffline();
        const engine::HttpRequest request = engine::Http::get(address);
        std::int64_t received = 0;
        while (!request.isDone()) {
            co_await engine::yieldFrame(host_.cts);
            const auto now =
                static_cast<std::int64_t>(request.progress().fraction * static_cast<double>(size));
            if (now > received) addReceived(now - received);
            received = std::max(received, now);
            show(static_cast<double>(received));
        }
        const engine::HttpResponse& response = request.response();
        show(static_cast<double>(received));
        bool failed = !response.ok();
        if (failed) {
            engine::log::error("content mirror: ", address, ": ", httpFailureText(response));
            host_.setStatus(httpFailureText(response));
        } else if (exactSize && static_cast<std::int64_t>(response.body.size()) != size) {
            // A short (or long) body is a broken download, never a file to keep.
            engine::log::error("content mirror: ", address, ": ", response.body.size(),
                               " bytes, listed ", size);
            host_.setStatus("Download Failed");
            failed = true;
        }
        if (failed || host_.isDisconect()) {
            TotalSizeDown -= received;  // the next attempt starts the file from the beginning
            if (failed && !host_.isDisconect()) co_await retryAfter(++tries, address);
            continue;
        }
        body_ = response.body;
        co_return;
    }
}

void ContentMirror::addReceived(std::int64_t bytes) {
    TotalSizeDown += bytes;
    lstSizeDown.push_back(bytes);
}

// ---- file work ----

engine::Task ContentMirror::joinPool() {
    while (!pool_->idle()) {
        if (host_.cts.cancelled()) {
            stopped_->store(true);
            pool_->stop();
        }
        co_await engine::yieldFrame();
    }
    if (host_.cts.cancelled()) {
        stopped_->store(true);
        throw engine::TaskCancelled{};
    }
}

void ContentMirror::logPoolFailures(const std::string& prefix) {
    for (const std::string& failure : pool_->takeFailures()) {
        engine::log::error(prefix, failure);
    }
}
