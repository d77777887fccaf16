#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "connection/ServersManager.h"
#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/core/WallClock.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/DataFolder.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

bool isLowerHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

class C_UtilDevice : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::storage::setDataFolder(data.path());
        engine::sdk::resetServices();
    }
    void TearDown() override {
        engine::sdk::resetServices();
        engine::storage::setDataFolder({});
        ServersManager::isTest = false;
    }
    testing_support::ScopedTempFolder data;
};

TEST_F(C_UtilDevice, DeviceIdIsTheStableSecureIdThroughMd5) {
    const std::string id = C_Util::GetDeviceID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(isLowerHex(id)) << id;
    EXPECT_EQ(id, engine::crypto::md5Hex(engine::sdk::services().device.secureDeviceId()));
    // A restarted process reads the stored secure id again: the same device id.
    engine::sdk::resetServices();
    EXPECT_EQ(C_Util::GetDeviceID(), id);
}

TEST_F(C_UtilDevice, RandomStringDrawsLettersAndDigits) {
    EXPECT_EQ(C_Util::RandomString(0), "");
    EXPECT_EQ(C_Util::RandomString(-3), "");
    const std::string text = C_Util::RandomString(32);
    ASSERT_EQ(text.size(), 32u);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c);
    })) << text;
}

TEST_F(C_UtilDevice, RestartGoesThroughThePlatform) {
    int restarts = 0;
    engine::sdk::services().device.setRestartHandler([&] { ++restarts; });
    C_Util::RestartApp();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(C_Util::GetOS(), 0);
}

TEST_F(C_UtilDevice, DebugLogWritesOnlyInTestBuildsAndKnownTypes) {
    {
        testing_support::ScopedLogCapture log;
        C_Util::DebugLog("no server manager", 0);
        EXPECT_TRUE(log.lines().empty());
    }
    engine::GameObject::create("Servers")->addComponent<ServersManager>();
    const struct {
        bool testBuild;
        int type;
        bool written;
        engine::LogLevel level;
    } cases[] = {
        {false, 0, false, engine::LogLevel::Info}, {false, 2, false, engine::LogLevel::Error},
        {true, 0, true, engine::LogLevel::Info},   {true, 1, true, engine::LogLevel::Warn},
        {true, 2, true, engine::LogLevel::Error},  {true, 3, false, engine::LogLevel::Info},
    };
    for (const auto& c : cases) {
        ServersManager::isTest = c.testBuild;
        testing_support::ScopedLogCapture log;
        C_Util::DebugLog("line", c.type);
        ASSERT_EQ(log.lines().size(), c.written ? 1u : 0u) << c.testBuild << " " << c.type;
        if (c.written) {
            EXPECT_EQ(log.lines()[0].level, c.level);
        }
    }
}

TEST_F(C_UtilDevice, DumpsGoThroughTheTestBuildLogger) {
    engine::GameObject::create("Servers")->addComponent<ServersManager>();
    engine::ParamObject object;
    object.putText("name", "dump-me");
    for (const bool testBuild : {false, true}) {
        ServersManager::isTest = testBuild;
        testing_support::ScopedLogCapture log;
        C_Util::getDumpObject(object);
        EXPECT_EQ(log.contains(object.toJson()), testBuild);
    }
}

TEST_F(C_UtilDevice, VersionComparisonAndGenerators) {
    engine::GameObject::create("Servers")->addComponent<ServersManager>();
    ServersManager::isTest = true;
    const struct {
        const char* a;
        const char* b;
        const char* verdict;
    } cases[] = {
        {"1.2.10", "1.2.9", "version1 is greater"},
        {"1.2", "1.2.0", "version2 is greater"},
        {"2.0.0.1", "2.0.0.1", "versions are equal"},
    };
    for (const auto& c : cases) {
        testing_support::ScopedLogCapture log;
        C_Util::VersionCompareHandle(c.a, c.b);
        EXPECT_TRUE(log.contains(c.verdict)) << c.a << " vs " << c.b;
    }
    testing_support::ScopedLogCapture log;
    C_Util::VersionCompareHandle("1", "x.y");
    EXPECT_EQ(log.errors(), 1);

    engine::WallClock::setOverride(0);
    const std::string hash = C_Util::HashGenerator(C_Util::hashType::Gem);
    engine::WallClock::clearOverride();
    // 1970-01-01 is 621355968000000000 ticks after year 1, hashed as 8 little-endian bytes.
    const std::uint8_t ticks[] = {0x00, 0x80, 0xb5, 0xf7, 0xf5, 0x7f, 0x9f, 0x08};
    const auto digest = engine::crypto::sha256(engine::crypto::ByteView(ticks));
    EXPECT_EQ(hash,
              "CLIENTGem" + engine::crypto::hexLower(engine::crypto::ByteView(digest.data(), 20)));

    EXPECT_EQ(C_Util::Equips_Power(101, 10, 20, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), 10 + 50 + 20 + 20);
}

}  // namespace
