/*
 * Fills AssetManager::dicsAsset through coroutines. Download_First and Download_All start
 * downloadStage, which queues the labels of its stage that are not open yet and awaits
 * retrievePack for them in turn. retrievePack copies the store's progress into the maps behind the
 * percentage getters and registers the archive, and checkLoadAB afterwards reads that registration
 * as the sign of success. A complete first stage goes on to firstStageEnded, which loads the
 * tables before it connects; the later stage ends by setting AlreadyDataAll.
 */
#include "connection/PAD_Manager.h"

#include <algorithm>
#include <cmath>

#include "connection/AssetManager.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "connection/StartupFailure.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/sdk/Sdk.h"
#include "shell/GameManager.h"

PAD_Manager* PAD_Manager::Instance = nullptr;

namespace {

using engine::sdk::PackRequest;
using engine::sdk::PackStatus;

engine::sdk::AssetPacks& store() {
    return engine::sdk::services().assetPacks;
}

// An empty map gives 0 instead of dividing by zero. Six packs with three at 1 and three at 0 give
// 0.5; the packs weigh the same whatever their size.
float mean(const std::map<std::string, float>& progress) {
    if (progress.empty()) return 0;
    float sum = 0;
    for (const auto& [label, value] : progress) sum += value;
    return sum / static_cast<float>(progress.size());
}

// Doubles the wait with each failure: failures 1 to 5 give 1, 2, 4, 8 and 16 seconds. The clamp
// keeps the exponent between 0 and 16, and the 30 second cap would first bite at failure 6 (32),
// where retrievePack gives up before asking for a delay.
float retryDelaySeconds(int failures) {
    const int doublings = std::clamp(failures - 1, 0, 16);
    return std::min(PAD_Manager::kFirstRetrySeconds * std::ldexp(1.0f, doublings),
                    PAD_Manager::kMaxRetrySeconds);
}

const char* statusName(PackStatus status) {
    switch (status) {
        case PackStatus::Pending:
            return "pending";
        case PackStatus::Downloading:
            return "downloading";
        case PackStatus::WaitingForWifi:
            return "waiting for Wi-Fi";
        case PackStatus::Transferring:
            return "transferring";
        case PackStatus::Completed:
            return "completed";
        case PackStatus::Failed:
            return "failed";
    }
    return "unknown";
}

}  // namespace

void PAD_Manager::Awake() {
    // Enters each label at 0, so GetPercentDownload divides by the full set from the start and not
    // just by the packs seen so far.
    for (const std::string& label : listPADLabel) dicsSizeAssetPack[label] = 0;
    engine::claimPersistentInstance(Instance, *this);
}

void PAD_Manager::OnDestroy() {
    // A second instance that is destroyed must not clear the pointer to the one in charge.
    if (Instance == this) Instance = nullptr;
}

void PAD_Manager::Download_First() {
    StartCoroutine(downloadStage(true));
}

void PAD_Manager::Download_All(DownloadMode) {
    StartCoroutine(downloadStage(false));
}

engine::Routine PAD_Manager::downloadStage(bool first) {
    // The first stage covers indices 0 to 5 of listPADLabel, the later one index 6 to the end, so
    // the order of the labels decides the stage of a pack.
    const std::size_t begin = first ? 0 : kFirstPacks;
    const std::size_t end = first ? kFirstPacks : listPADLabel.size();
    std::vector<std::string> queue;
    for (std::size_t i = begin; i < end; ++i) {
        const std::string& label = listPADLabel[i];
        if (first) dicsSizeAssetPackFirst[label] = 0;
        // Packs already open are left out, so starting a stage again does not retrieve them twice.
        if (!checkLoadAB(label))
            queue.push_back(label);
        else
            dicsSizeAssetPack[label] = 1;
    }
    for (const std::string& label : queue) {
        // Made before the co_await: this compiler destroys temporaries of a co_await
        // expression twice.
        engine::Routine pack = retrievePack(label, first);
        co_await std::move(pack);
        // retrievePack returns no result; a registered archive is what tells success from giving
        // up.
        if (checkLoadAB(label)) continue;
        if (first) {
            // The start needs every first pack: offer a new start instead of a still splash.
            engine::log::error("the first asset packs are not all in; the start stops");
            showStartupFailure();
            co_return;
        }
        // A later pack that stays out is skipped: only its own assets are then missing.
    }
    if (first) {
        firstStageEnded();
    } else {
        // Reached after skipped packs too: the flag says that the stage has ended, not that each
        // pack is open.
        AlreadyDataAll = true;
    }
}

// The label is taken by value because the coroutine uses it after suspending, when a caller's
// string could be gone.
engine::Routine PAD_Manager::retrievePack(std::string label, bool first) {
    std::map<std::string, float>& progress = first ? dicsSizeAssetPackFirst : dicsSizeAssetPack;
    // The loop header counts nothing: failures grows only after a request has ended badly.
    for (int failures = 0; failures < kPackTries;) {
        // A new request for each try; the shared pointer keeps it alive across the frames waited
        // below.
        const std::shared_ptr<const PackRequest> request = store().retrieve(label);
        while (!request->isDone()) {
            reportStatus(*request);
            progress[label] = request->progress;
            co_await engine::NextFrame();
        }
        // A completed request without an archive counts as a failure and is retried.
        if (request->status == PackStatus::Completed && request->archive) {
            progress[label] = 1;
            dicsSizeAssetPack[label] = 1;  // the whole set's progress counts every open pack
            AssetManager::dicsAsset[label] = request->archive;
            co_return;
        }
        ++failures;
        // Falls back to 0 during the wait, so a shown percentage can go down after a failure.
        progress[label] = 0;
        if (failures == kPackTries) {
            engine::log::error("Couldn't load bundle ", label, " : ", request->error,
                               " (gave up after ", failures, " tries)");
            co_return;
        }
        const float delay = retryDelaySeconds(failures);
        engine::log::error("Couldn't load bundle ", label, " : ", request->error, " (retry in ",
                           delay, " s)");
        co_await engine::WaitForSecondsRealtime(delay);
    }
}

void PAD_Manager::firstStageEnded() {
    AlreadyDataFirst = true;
    GameManager* manager = GameManager::instance;
    // Without a GameManager the table load is skipped and the connection still goes ahead; a
    // failed load ends here, before any login.
    if (manager && !manager->JSON_LOAD()) {
        engine::log::error("the configuration tables did not load after the first packs");
        showStartupFailure();
        return;
    }
    // A new player's first packs end after the login: the connection stands, no second login.
    const SmartFoxConnection* connection = SmartFoxConnection::Instance;
    if (connection && connection->isLoggedIn) return;
    if (ServersManager::instance) ServersManager::instance->ExecuteConnect();
}

void PAD_Manager::reportStatus(const PackRequest& request) {
    ENGINE_LOG_DEV("pack ", request.label, ": ", statusName(request.status));
    if (request.status != PackStatus::WaitingForWifi || isCellularConfirmationActive) return;
    // Set before the dialog opens, since retrievePack calls this method on each polled frame and
    // would otherwise ask again on the next one.
    isCellularConfirmationActive = true;
    confirmCellularData();
}

void PAD_Manager::confirmCellularData() {
    // The store's own dialog; a declined one is not asked again and the pack waits for Wi-Fi.
    store().showCellularDataConfirmation([](bool accepted, std::string error) {
        if (!error.empty())
            engine::log::warn("cellular-data confirmation failed: ", error);
        else if (!accepted)
            engine::log::info("cellular-data download declined");
    });
}

// Asks the store about the first six labels. This is a different question from checkLoadAB, which
// wants an archive registered in this process.
bool PAD_Manager::IsDownloaded_First() const {
    return std::all_of(listPADLabel.begin(), listPADLabel.begin() + kFirstPacks,
                       [](const std::string& label) { return store().isDownloaded(label); });
}

bool PAD_Manager::IsDownloaded_UpdateALL_PAD() const {
    return std::ranges::all_of(
        listPADLabel, [](const std::string& label) { return store().isDownloaded(label); });
}

float PAD_Manager::GetPercentDownloadFirst() const {
    return mean(dicsSizeAssetPackFirst);
}

float PAD_Manager::GetPercentDownload() const {
    return mean(dicsSizeAssetPack);
}

bool PAD_Manager::checkLoadAB(const std::string& label) {
    // Uses find because operator[] would insert an empty entry for an unknown label; a null
    // archive also counts as not open.
    const auto found = AssetManager::dicsAsset.find(label);
    return found != AssetManager::dicsAsset.end() && found->second;
}
