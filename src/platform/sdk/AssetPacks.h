#pragma once
// Store asset-pack delivery, as a local stand-in: a pack is the zip file <folder>/<label>.zip.
// A retrieval runs over several pumps (pending, downloading with progress, transferring,
// completed with the opened archive, or failed with an error), so callers that poll each
// frame see what a real store shows. Tests can make a pack wait for Wi-Fi (until the
// cellular-data confirmation is accepted) or fail. pump() runs once a frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::zip {
class Archive;
}

namespace engine::sdk {

enum class PackStatus { Pending, Downloading, WaitingForWifi, Transferring, Completed, Failed };

struct PackRequest {
    std::string label;
    PackStatus status = PackStatus::Pending;
    float progress = 0;                           // 0 to 1 of the download
    std::string error;                            // set when failed
    std::shared_ptr<const zip::Archive> archive;  // set when completed

    bool isDone() const { return status == PackStatus::Completed || status == PackStatus::Failed; }
};

class AssetPacks {
public:
    void setPackFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    /// Starts (or returns the running) retrieval of a pack; poll the request until done.
    std::shared_ptr<const PackRequest> retrieve(const std::string& label);
    /// True when a retrieval of the pack has completed in this process.
    bool isDownloaded(const std::string& label) const;
    /// The store's cellular-data confirmation: `done(accepted, error)` on the main thread.
    void showCellularDataConfirmation(std::function<void(bool accepted, std::string error)> done);
    /// Advances every running retrieval by one step.
    void pump();

    // Test control.
    void setDownloadSteps(int steps) { downloadSteps_ = steps < 1 ? 1 : steps; }
    void scriptWaitForWifi(const std::string& label) { waitForWifi_.insert(label); }
    void scriptFailure(const std::string& label) { failing_.insert(label); }
    void scriptCellularAnswer(bool accepted) { cellularAnswer_ = accepted; }
    int confirmationsShown() const { return confirmationsShown_; }
    void reset();

private:
    struct Running {
        std::shared_ptr<PackRequest> request;
        int step = 0;
    };
    void advance(Running& running);
    void finish(PackRequest& request);

    std::filesystem::path folder_;
    std::map<std::string, Running> running_;
    std::map<std::string, std::shared_ptr<PackRequest>> completed_;
    std::set<std::string> waitForWifi_;
    std::set<std::string> failing_;
    bool cellularAccepted_ = false;
    bool cellularAnswer_ = true;
    int downloadSteps_ = 4;
    int confirmationsShown_ = 0;
};

}  // namespace engine::sdk
