#include "platform/sdk/AssetPacks.h"

#include "platform/core/Log.h"
#include "platform/sdk/Delivery.h"
#include "platform/storage/SafePath.h"
#include "platform/zip/Zip.h"

namespace engine::sdk {

std::shared_ptr<const PackRequest> AssetPacks::retrieve(const std::string& label) {
    if (const auto done = completed_.find(label); done != completed_.end()) return done->second;
    if (const auto running = running_.find(label); running != running_.end()) {
        return running->second.request;
    }
    auto request = std::make_shared<PackRequest>();
    request->label = label;
    running_[label] = Running{request, 0};
    return request;
}

bool AssetPacks::isDownloaded(const std::string& label) const {
    const auto it = completed_.find(label);
    return it != completed_.end() && it->second->status == PackStatus::Completed;
}

void AssetPacks::showCellularDataConfirmation(std::function<void(bool, std::string)> done) {
    ++confirmationsShown_;
    const bool accepted = cellularAnswer_;
    cellularAccepted_ = cellularAccepted_ || accepted;
    if (done) deliverLater([done = std::move(done), accepted] { done(accepted, {}); });
}

void AssetPacks::pump() {
    for (auto it = running_.begin(); it != running_.end();) {
        advance(it->second);
        if (it->second.request->isDone()) {
            // A failed pack may be retrieved again; a completed one stays.
            if (it->second.request->status == PackStatus::Completed) {
                completed_[it->first] = it->second.request;
            }
            it = running_.erase(it);
        } else {
            ++it;
        }
    }
}

void AssetPacks::advance(Running& running) {
    PackRequest& request = *running.request;
    if (failing_.contains(request.label) && running.step >= 1) {
        request.status = PackStatus::Failed;
        request.error = "download failed";
        return;
    }
    if (waitForWifi_.contains(request.label) && !cellularAccepted_ && running.step >= 1) {
        request.status = PackStatus::WaitingForWifi;
        return;
    }
    ++running.step;
    if (running.step == 1) {
        request.status = PackStatus::Pending;
    } else if (running.step <= downloadSteps_ + 1) {
        request.status = PackStatus::Downloading;
        request.progress =
            static_cast<float>(running.step - 1) / static_cast<float>(downloadSteps_);
    } else if (running.step == downloadSteps_ + 2) {
        request.status = PackStatus::Transferring;
    } else {
        finish(request);
    }
}

void AssetPacks::finish(PackRequest& request) {
    const auto path =
        storage::resolveUnder(folder_, request.label + ".zip", storage::Kind::PlainName);
    if (!path) {
        request.status = PackStatus::Failed;
        request.error = "pack label is not a plain name";
        log::error("asset packs: refused pack label '", request.label, "'");
        return;
    }
    auto archive = zip::Archive::openFile(*path);
    if (!archive) {
        request.status = PackStatus::Failed;
        request.error = "pack not found or unreadable";
        return;
    }
    request.archive = std::make_shared<const zip::Archive>(std::move(*archive));
    request.progress = 1;
    request.status = PackStatus::Completed;
}

void AssetPacks::reset() {
    *this = AssetPacks{};
}

}  // namespace engine::sdk
