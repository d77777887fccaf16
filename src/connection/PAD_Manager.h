#pragma once
// Asset packs in two stages: the six first packs (the start and the tutorial need them; their
// end loads the tables and starts the login) and the nine later ones. One pack is retrieved at
// a time and polled each frame; an opened pack is registered in AssetManager::dicsAsset under
// its label. A pack that fails is logged and retried after a growing delay, kPackTries times
// in all; then a first pack stops the start with the start-up failure dialog (its OK starts
// again), while a later pack is skipped and its stage still ends. One persistent instance;
// main thread only.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace engine::sdk {
struct PackRequest;
}

class PAD_Manager : public engine::Behaviour {
public:
    enum class DownloadMode { Tutorial = 0, NotTutorial = 1 };
    static constexpr std::size_t kFirstPacks = 6;
    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kMaxRetrySeconds = 30.0f;
    /// Tries of one pack before its stage gives up on it.
    static constexpr int kPackTries = 6;

    static PAD_Manager* Instance;

    /// The store's packs in stage order: the first kFirstPacks, then the later ones.
    static constexpr std::array<const char*, 15> kPackLabels = {"fastfollow",
                                                                "installtime",
                                                                "pad1",
                                                                "sr_scene",
                                                                "ondemand_all",
                                                                "ondemand_tut_1",
                                                                "pad2",
                                                                "ondemand_hero_banished",
                                                                "ondemand_hero_blue",
                                                                "ondemand_hero_druid",
                                                                "ondemand_hero_dwarf",
                                                                "ondemand_hero_green",
                                                                "ondemand_hero_guardian",
                                                                "ondemand_hero_human",
                                                                "pad3"};

    std::vector<std::string> listPADLabel{kPackLabels.begin(), kPackLabels.end()};
    /// Progress (0 to 1) per pack of the whole set; the later stage writes it.
    std::map<std::string, float> dicsSizeAssetPack;
    /// Progress of the first six packs, filled when the first stage starts.
    std::map<std::string, float> dicsSizeAssetPackFirst;
    bool AlreadyDataAll = false;
    bool AlreadyDataFirst = false;
    bool isCellularConfirmationActive = false;

    void Download_First();
    /// Every caller passes NotTutorial; the mode changes nothing.
    void Download_All(DownloadMode mode);

    bool IsDownloaded_First() const;
    bool IsDownloaded_UpdateALL_PAD() const;
    float GetPercentDownloadFirst() const;
    float GetPercentDownload() const;
    static bool checkLoadAB(const std::string& label);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine downloadStage(bool first);
    /// Tries the pack up to kPackTries times; it is open afterwards exactly when one succeeded.
    engine::Routine retrievePack(std::string label, bool first);
    void reportStatus(const engine::sdk::PackRequest& request);
    void confirmCellularData();
    void firstStageEnded();
};
