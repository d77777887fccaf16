#include "platform/sdk/AssetPacks.h"

#include "SdkTestSupport.h"
#include "platform/zip/Zip.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipBuilder.h"

using namespace engine::sdk;

namespace {

class AssetPacksTest : public sdk_test::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        folder = temp.path();
        testing_support::writeZip(folder / "pad1.zip", {{"Text/CFG_items/items.json", "{}"}});
        sdk().assetPacks.setPackFolder(folder);
        sdk().assetPacks.setDownloadSteps(2);
    }
    void pumpUntilDone(const PackRequest& request, std::vector<PackStatus>* seen = nullptr) {
        for (int i = 0; i < 50 && !request.isDone(); ++i) {
            sdk().assetPacks.pump();
            drain();
            if (seen && (seen->empty() || seen->back() != request.status))
                seen->push_back(request.status);
        }
    }
    testing_support::ScopedTempFolder temp;
    std::filesystem::path folder;
};

TEST_F(AssetPacksTest, RetrievalWalksThroughTheStatusesAndOpensTheArchive) {
    const auto request = sdk().assetPacks.retrieve("pad1");
    EXPECT_EQ(sdk().assetPacks.retrieve("pad1"), request) << "one retrieval per pack";
    std::vector<PackStatus> seen;
    pumpUntilDone(*request, &seen);
    EXPECT_EQ(seen, (std::vector<PackStatus>{PackStatus::Pending, PackStatus::Downloading,
                                             PackStatus::Transferring, PackStatus::Completed}));
    EXPECT_FLOAT_EQ(request->progress, 1.0f);
    ASSERT_TRUE(request->archive);
    EXPECT_NE(request->archive->find("Text/CFG_items/items.json"), nullptr);
    EXPECT_TRUE(sdk().assetPacks.isDownloaded("pad1"));
}

TEST_F(AssetPacksTest, MissingFailingAndHostileLabelsFailAndCanBeRetried) {
    for (const std::string label : {"missing", "../pad1", "pad1"}) {
        if (label == "pad1") sdk().assetPacks.scriptFailure(label);
        const auto request = sdk().assetPacks.retrieve(label);
        pumpUntilDone(*request);
        EXPECT_EQ(request->status, PackStatus::Failed) << label;
        EXPECT_FALSE(request->error.empty()) << label;
        EXPECT_FALSE(sdk().assetPacks.isDownloaded(label)) << label;
    }
    EXPECT_NE(sdk().assetPacks.retrieve("missing"), nullptr) << "a failed pack can be asked again";
}

TEST_F(AssetPacksTest, WaitingForWifiResumesAfterTheConfirmationIsAccepted) {
    sdk().assetPacks.scriptWaitForWifi("pad1");
    const auto request = sdk().assetPacks.retrieve("pad1");
    for (int i = 0; i < 5; ++i) sdk().assetPacks.pump();
    EXPECT_EQ(request->status, PackStatus::WaitingForWifi);

    sdk().assetPacks.scriptCellularAnswer(false);
    bool answered = true;
    sdk().assetPacks.showCellularDataConfirmation(
        [&answered](bool accepted, std::string) { answered = accepted; });
    drain();
    EXPECT_FALSE(answered);
    sdk().assetPacks.pump();
    EXPECT_EQ(request->status, PackStatus::WaitingForWifi)
        << "a declined confirmation keeps it waiting";

    sdk().assetPacks.scriptCellularAnswer(true);
    sdk().assetPacks.showCellularDataConfirmation({});
    pumpUntilDone(*request);
    EXPECT_EQ(request->status, PackStatus::Completed);
    EXPECT_EQ(sdk().assetPacks.confirmationsShown(), 2);
}

}  // namespace
