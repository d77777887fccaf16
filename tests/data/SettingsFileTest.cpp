#include <gtest/gtest.h>

#include <string>

#include "data/CacheManager.h"
#include "data/Cryptography.h"
#include "platform/config/BuildConfig.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        engine::storage::setDataFolder(folder.path());
        engine::ParamObject keys;
        keys.putText("pass_phrase", "tst123");
        keys.putText("salt", "0123456789abc");
        engine::config::replaceForTests("settings_file", keys);
    }
    void TearDown() override {
        engine::config::reset();
        engine::storage::setDataFolder({});
    }
    std::filesystem::path file() const { return folder.path() / "DataServer" / "Cache" / "Cache"; }
    /// The file's plain JSON text, deciphered with the test key material.
    std::string plainText() const {
        const auto bytes = engine::files::readBytes(file());
        const Cryptography cipher("tst123", engine::crypto::bytesOf("0123456789abc"));
        const auto plain = cipher.Decrypt(*bytes);
        return plain ? std::string(plain->begin(), plain->end()) : std::string("<none>");
    }
    testing_support::ScopedTempFolder folder;
};

TEST_F(SettingsFile, FirstStartGivesTheDefaults) {
    EXPECT_TRUE(CacheManager::Get<bool>("isPlay", true));
    EXPECT_EQ(CacheManager::Get<float>("myTimeScale", 1.75f), 1.75f);
    EXPECT_FALSE(CacheManager::Get<bool>("isScaleTime", false));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "DataServer"));
}

TEST_F(SettingsFile, SpeedButtonRoundTripKeepsKeysInFirstStoredOrder) {
    CacheManager::Set<bool>("isPlay", false);
    CacheManager::Set<float>("myTimeScale", 2.5f);
    CacheManager::Set<bool>("isScaleTime", true);
    EXPECT_EQ(CacheManager::Get<float>("myTimeScale", 1.75f), 2.5f);
    EXPECT_TRUE(CacheManager::Get<bool>("isScaleTime", false));
    CacheManager::Set<float>("myTimeScale", 1.75f);
    CacheManager::Set<bool>("isScaleTime", false);
    EXPECT_EQ(plainText(), R"({"isPlay":false,"myTimeScale":1.75,"isScaleTime":false})");
    EXPECT_EQ(engine::files::readBytes(file())->size() % 16, 0u);
}

TEST_F(SettingsFile, NumbersReadAsTheAskedTypeAndOtherKindsGiveTheDefault) {
    CacheManager::Set<std::int64_t>("big", 5'000'000'000);
    CacheManager::Set<float>("whole", 3.0f);
    CacheManager::Set<std::string>("name", "Zoë");
    EXPECT_EQ(CacheManager::Get<std::int64_t>("big", 0), 5'000'000'000);
    EXPECT_EQ(CacheManager::Get<double>("whole", 0.0), 3.0);
    EXPECT_EQ(CacheManager::Get<std::int32_t>("whole", 0), 3);
    EXPECT_EQ(CacheManager::Get<std::int16_t>("big", 7), 7);       // does not fit
    EXPECT_EQ(CacheManager::Get<std::string>("name", ""), "Zo?");  // stored as ASCII
    EXPECT_EQ(CacheManager::Get<bool>("name", true), true);
    EXPECT_EQ(CacheManager::Get<std::int32_t>("absent", 11), 11);
}

TEST_F(SettingsFile, UndecipherableFileGivesDefaultsAndIsRewrittenOnTheNextSet) {
    CacheManager::Set<bool>("isPlay", false);
    CacheManager::Set<bool>("isScaleTime", true);
    const std::string garbage(32, 'x');
    ASSERT_TRUE(engine::files::writeAtomic(file(), garbage));
    {
        testing_support::ScopedLogCapture logs;
        EXPECT_TRUE(CacheManager::Get<bool>("isPlay", true));
        EXPECT_FALSE(CacheManager::Get<bool>("isScaleTime", false));
        EXPECT_GE(logs.errors(), 1);
    }
    CacheManager::Set<float>("myTimeScale", 2.5f);
    EXPECT_EQ(plainText(), R"({"myTimeScale":2.5})");
}

TEST_F(SettingsFile, WrongKeyMaterialCountsAsACorruptFile) {
    CacheManager::Set<bool>("isPlay", false);
    engine::ParamObject otherKeys;
    otherKeys.putText("pass_phrase", "other1");
    otherKeys.putText("salt", "0123456789abc");
    engine::config::replaceForTests("settings_file", otherKeys);
    testing_support::ScopedLogCapture logs;
    EXPECT_TRUE(CacheManager::Get<bool>("isPlay", true));
    EXPECT_GE(logs.errors(), 1);
}

TEST_F(SettingsFile, MissingKeyMaterialWritesNothingAndNeverLogsTheValues) {
    engine::ParamObject shortSalt;
    shortSalt.putText("pass_phrase", "secretX");
    shortSalt.putText("salt", "short");
    engine::config::replaceForTests("settings_file", shortSalt);
    testing_support::ScopedLogCapture logs;
    CacheManager::Set<bool>("isPlay", false);
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_GE(logs.errors(), 1);
    EXPECT_FALSE(logs.contains("secretX"));
    EXPECT_FALSE(logs.contains("short"));
}

TEST(Cryptography, EmptyInputComesBackEmptyAndCipherTextRoundTrips) {
    const Cryptography cipher("tst123", engine::crypto::bytesOf("0123456789abc"));
    EXPECT_TRUE(cipher.Encrypt({}).empty());
    const auto empty = cipher.Decrypt({});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    const auto sealed = cipher.Encrypt(engine::crypto::bytesOf("sixteen bytes!!!"));
    EXPECT_EQ(sealed.size(), 32u);  // a whole padding block
    const auto opened = cipher.Decrypt(sealed);
    ASSERT_TRUE(opened);
    EXPECT_EQ(std::string(opened->begin(), opened->end()), "sixteen bytes!!!");
    EXPECT_FALSE(cipher.Decrypt(engine::crypto::bytesOf("not a multiple")));
}

TEST(Cryptography, KeyAndVectorAreOneDerivedStream) {
    // The vector is bytes 32..47 of the same PBKDF2 stream: a cipher built by hand from that
    // stream reads what Cryptography writes.
    const auto salt = engine::crypto::bytesOf("0123456789abc");
    const auto stream = engine::crypto::pbkdf2HmacSha1("tst123", salt, 1000, 48);
    const Cryptography cipher("tst123", salt);
    const auto sealed = cipher.Encrypt(engine::crypto::bytesOf("{\"isPlay\":true}"));
    const auto opened =
        engine::crypto::aes256CbcDecrypt(sealed, engine::crypto::ByteView(stream).first(32),
                                         engine::crypto::ByteView(stream).subspan(32, 16));
    ASSERT_TRUE(opened);
    EXPECT_EQ(std::string(opened->begin(), opened->end()), "{\"isPlay\":true}");
}

}  // namespace
