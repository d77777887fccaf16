#include <gtest/gtest.h>

#include <fstream>

#include "connection/AssetManager.h"
#include "data/AssetPresence.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/media/AudioClip.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/zip/Zip.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipBuilder.h"

namespace {

// A 3 x 2 PNG: signature and the IHDR chunk are all the loader reads.
std::string pngOf(int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (const int value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png += static_cast<char>((value >> shift) & 0xff);
    }
    png += std::string("\x08\x06\0\0\0", 5);
    return png;
}

void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

class QuickFunctionLoad : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::media::setContentFolder(content.path());
        writeFile(content / "Text/CFG_items/pay.json", R"({"source":"built-in"})");
        writeFile(content / "Text/PADLabel.json", "[]");
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    }
    void TearDown() override {
        AssetManager::dicsAsset.clear();
        engine::SpriteCatalog::clear();
        engine::Templates::reset();
        engine::media::setContentFolder("content");
    }

    void openPack(const std::string& label, const std::vector<testing_support::ZipItem>& items) {
        auto archive =
            engine::zip::Archive::openMemory(testing_support::makeZip(scratch.path(), items));
        ASSERT_TRUE(archive);
        AssetManager::dicsAsset[label] =
            std::make_shared<const engine::zip::Archive>(std::move(*archive));
    }

    testing_support::ScopedTempFolder content;
    testing_support::ScopedTempFolder scratch;
    GameManager* manager = nullptr;
};

TEST_F(QuickFunctionLoad, AssetKeysAreLowerCaseWithBackslashes) {
    EXPECT_EQ(QuickFunction::AssetKey("Assets\\Resources\\Other", "Scenes/SageAcademy"),
              "assets\\resources\\other\\scenes\\sageacademy");
    EXPECT_EQ(QuickFunction::AssetKey("Assets\\Resources\\Text", "characters/CFG_hero/Hero"),
              "assets\\resources\\text\\characters\\cfg_hero\\hero");
}

TEST_F(QuickFunctionLoad, BuiltInFirstThenThePackThatTheLabelNames) {
    manager->dicsPADLabel["assets\\resources\\text\\cfg_items\\pay"] = "pack_tables";
    manager->dicsPADLabel["assets\\resources\\text\\cfg_items\\shop"] = "pack_tables";
    openPack("pack_tables", {{"Text/CFG_items/pay.json", R"({"source":"pack"})"},
                             {"Text/CFG_items/Shop.json", R"({"source":"pack"})"}});

    testing_support::ScopedLogCapture log;
    // The built-in table wins even though the pack has one of the same name.
    EXPECT_EQ(QuickFunction::getAssetJsons("CFG_items/pay"), R"({"source":"built-in"})");
    // Mixed case and "/" in the request match the lower-case, "\"-separated label entry.
    EXPECT_EQ(QuickFunction::getAssetJsons("CFG_Items/SHOP"), R"({"source":"pack"})");
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(QuickFunctionLoad, EachMissingLookupYieldsNothingWithItsOwnLog) {
    manager->dicsPADLabel["assets\\resources\\text\\cfg_items\\later"] = "pack_later";
    manager->dicsPADLabel["assets\\resources\\text\\cfg_items\\lost"] = "pack_tables";
    openPack("pack_tables", {{"Text/CFG_items/other.json", "{}"}});
    const struct {
        const char* path;
        const char* log;
    } cases[] = {
        {"CFG_items/unlisted", "dicsPADLAbel ERROR\nassets\\resources\\text\\cfg_items\\unlisted"},
        {"CFG_items/later", "Asset Manager Error\nassets\\resources\\text\\cfg_items\\later"},
        {"CFG_items/lost", "Not Exist file: lost"},
    };
    for (const auto& c : cases) {
        testing_support::ScopedLogCapture log;
        EXPECT_EQ(QuickFunction::getAssetJsons(c.path), std::nullopt) << c.path;
        EXPECT_TRUE(log.contains(c.log)) << c.path;
    }
}

TEST_F(QuickFunctionLoad, BuiltInTablesLoadBeforeTheLabelsExistAndWithoutAManager) {
    engine::Destroy(manager->gameObject());
    engine.step(1);
    ASSERT_EQ(GameManager::instance, nullptr);
    EXPECT_EQ(QuickFunction::getAssetJsons("PADLabel"), "[]");
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(QuickFunction::getAssetJsons("CFG_items/missing"), std::nullopt);
    EXPECT_TRUE(log.contains("dicsPADLAbel ERROR\n"));
}

TEST_F(QuickFunctionLoad, SpritesAndSoundsFromBuiltInFilesAndPacks) {
    writeFile(content / "Sprites/moneys/MON1001.png", pngOf(3, 2));
    manager->dicsPADLabel["assets\\resources\\sprites\\heroes\\h1"] = "pack_art";
    manager->dicsPADLabel["assets\\resources\\sounds\\ui\\click"] = "pack_art";
    openPack("pack_art", {{"art/H1.png", pngOf(8, 4)}, {"audio/click.wav", "not a real wave"}});

    EXPECT_EQ(QuickFunction::getAssetImages("Sprites/moneys/MON1001"), "Sprites/moneys/MON1001");
    ASSERT_NE(engine::SpriteCatalog::find("Sprites/moneys/MON1001"), nullptr);
    EXPECT_EQ(engine::SpriteCatalog::find("Sprites/moneys/MON1001")->width, 3);

    EXPECT_EQ(QuickFunction::getAssetImages("Sprites/Heroes/H1"), "Sprites/Heroes/H1");
    ASSERT_NE(engine::SpriteCatalog::find("Sprites/Heroes/H1"), nullptr);
    EXPECT_EQ(engine::SpriteCatalog::find("Sprites/Heroes/H1")->height, 4);

    testing_support::ScopedLogCapture log;
    const auto clip = QuickFunction::getSound("Sounds/UI/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path(), "Sounds/UI/click");
    EXPECT_EQ(QuickFunction::getSound("Sounds/UI/none"), nullptr);
    EXPECT_TRUE(log.contains("dicsPADLAbel ERROR\nassets\\resources\\sounds\\ui\\none"));
}

TEST_F(QuickFunctionLoad, ASpriteIsReportedPresentWhereALookupWouldSeekItWithoutLoadingOrLogging) {
    writeFile(content / "Sprites/Home/built_in.png", pngOf(3, 2));
    manager->dicsPADLabel["assets\\resources\\sprites\\home\\in_pack"] = "pack_art";
    ASSERT_TRUE(engine::SpriteCatalog::define("Sprites/Home/known", {.width = 4, .height = 4}));
    testing_support::ScopedLogCapture log;
    EXPECT_TRUE(asset_presence::hasImage("Sprites/Home/known"));
    EXPECT_TRUE(asset_presence::hasImage("Sprites/Home/built_in"));
    EXPECT_TRUE(asset_presence::hasImage("Sprites/Home/In_Pack"));
    EXPECT_FALSE(asset_presence::hasImage("Sprites/Home/missing"));
    EXPECT_EQ(engine::SpriteCatalog::find("Sprites/Home/built_in"), nullptr) << "not loaded";
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(QuickFunctionLoad, BuiltInClipsKnownOnlyByTheirManifestLength) {
    writeFile(content / "Sounds/manifest.json",
              R"({"clips": [{"path": "Sounds/Soundtracks/03", "length": 95.5}]})");
    const auto clip = QuickFunction::getSound("Sounds/Soundtracks/03");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 95.5f);
}

TEST_F(QuickFunctionLoad, TemplatesComeFromTheRegistry) {
    engine::Templates::add("Other/Scenes/Tavern", [](const engine::Template&) {
        return engine::GameObject::create("Tavern");
    });
    engine::Templates::add(
        "Prefabs/Row", [](const engine::Template&) { return engine::GameObject::create("Row"); });
    ASSERT_NE(QuickFunction::getObject("Scenes/Tavern"), nullptr);
    EXPECT_EQ(QuickFunction::getObject("Scenes/Tavern")->path(), "Other/Scenes/Tavern");
    EXPECT_NE(QuickFunction::getAssetPref("Prefabs/Row"), nullptr);

    testing_support::ScopedLogCapture log;
    EXPECT_EQ(QuickFunction::getObject("Scenes/SageAcademy"), nullptr);
    EXPECT_TRUE(log.contains("assets\\resources\\other\\scenes\\sageacademy"));
}

TEST_F(QuickFunctionLoad, OutsideIdsStayInsideTheirFolder) {
    EXPECT_EQ(QuickFunction::pathWithId("Sprites/avatars", "A1002"), "Sprites/avatars/A1002");
    for (const char* id : {"", "..", ".", "../Text/CFG_items/pay", "a/b", "a\\b", "/etc/passwd"}) {
        testing_support::ScopedLogCapture log;
        EXPECT_EQ(QuickFunction::pathWithId("Sprites/avatars", id), std::nullopt) << id;
        EXPECT_GE(log.errors(), 1) << id;
    }
    // A path that leaves the content folder loads nothing, not even a file that exists there.
    writeFile(scratch / "secret.json", "{}");
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(
        QuickFunction::getAssetJsons("../../" + scratch.path().filename().string() + "/secret"),
        std::nullopt);
}

}  // namespace
