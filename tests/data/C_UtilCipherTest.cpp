#include <gtest/gtest.h>

#include "data/C_Util.h"
#include "platform/config/BuildConfig.h"
#include "support/LogCapture.h"

namespace {

constexpr const char* kTestKey = "TestCipherKey016";

class C_UtilCipher : public ::testing::Test {
protected:
    void SetUp() override { useKey(kTestKey); }
    void TearDown() override { engine::config::reset(); }

    static void useKey(const char* key) {
        engine::ParamObject settings;
        settings.putText("crypt_key", key);
        settings.putText("init_vector", "TestInitVector16");
        engine::config::replaceForTests("cipher", std::move(settings));
    }
};

// Vectors made with the test key by an independent AES-128-ECB/PKCS#7 implementation.
TEST_F(C_UtilCipher, MatchesFixedVectorsAndRoundTrips) {
    const struct {
        const char* plain;
        const char* base64;
    } vectors[] = {
        {"", "qcjiqjXKVV4O671AvDV6Mg=="},
        {R"({"tk":"abc","type":4})", "ShkRVOBIr0ZFzBmQrgdiTUiKovOrdYki0+5VTaP9Hgg="},
        {"0123456789abcdef", "FOJh6VdsdaKWgtO1GbEWaanI4qo1ylVeDuu9QLw1ejI="},
        {"0123456789abcdef0123456789abcdef",
         "FOJh6VdsdaKWgtO1GbEWaRTiYelXbHWiloLTtRmxFmmpyOKqNcpVXg7rvUC8NXoy"},
        {"h\xC3\xA9llo", "JR/7eNkiFce0QUd5bBBh1w=="},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(C_Util::CryptAES(v.plain), v.base64) << v.plain;
        EXPECT_EQ(C_Util::DecryptAES(v.base64), std::string(v.plain));
    }
}

TEST_F(C_UtilCipher, BadInputDecryptsToNothingWithAnError) {
    const char* bad[] = {
        "AAECAwQFBgcICQoLDA0O",      // 15 bytes: not whole blocks
        "not base64!",               // not Base64 at all
        "qcjiqjXKVV4O671AvDV6Mw==",  // one block whose padding is wrong
    };
    for (const char* text : bad) {
        testing_support::ScopedLogCapture log;
        EXPECT_EQ(C_Util::DecryptAES(text), std::nullopt) << text;
        EXPECT_EQ(log.errors(), 1) << text;
    }
}

TEST_F(C_UtilCipher, AKeyOfTheWrongLengthEnciphersNothingAndIsNeverLogged) {
    useKey("ShortKey");
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(C_Util::CryptAES("payload"), "");
    EXPECT_EQ(C_Util::DecryptAES("qcjiqjXKVV4O671AvDV6Mg=="), std::nullopt);
    EXPECT_EQ(log.errors(), 2);
    EXPECT_FALSE(log.contains("ShortKey"));
}

}  // namespace
