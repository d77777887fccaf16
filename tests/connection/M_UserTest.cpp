// The player record from the login reply and what a fresh login stores from it.
#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "connection/M_User.h"
#include "shell/UiManager.h"

namespace {

using connection_test::ConnectionFixture;

// Appends extra just before the closing brace, so it must be empty or begin with a comma. A suffix
// such as ":long" or ":intArray" in a key gives the kind of its value and is not part of the name
// that is read.
engine::ParamObject loginData(const std::string& extra) {
    std::string error;
    auto data = engine::ParamObject::fromAnnotatedJson(
        R"({"uId:long": 42, "dName": "Ann", "aid": "a1", "tk": "t", "stage": "1,2,3,4",
            "account_id": "acc", "level": 7, "honor": 3, "cp": 1, "avatar_frame": 2, "sid": 5,
            "afk_time": 30, "linked:intArray": [2])" +
            extra + "}",
        &error);
    EXPECT_TRUE(data) << error;
    // A failed parse is reported above but does not end the test, so an empty object is returned
    // instead of reading a missing value.
    return data.value_or(engine::ParamObject());
}

class M_UserTest : public ConnectionFixture {};

TEST_F(M_UserTest, ReadsEveryKeyAndTheOptionalFinishedTutorials) {
    const M_User user(
        loginData(R"(, "language": "vi", "first_server": true, "stage_v2:intArray": [3, 1])"));
    EXPECT_EQ(user.uId, 42);
    // The reply's one "dName" fills both names, and its "honor" is read into vip.
    EXPECT_EQ(user.uName, "Ann");
    EXPECT_EQ(user.dName, "Ann");
    EXPECT_EQ(user.avaId, "a1");
    EXPECT_EQ(user.vip, 3);
    EXPECT_EQ(user.frameId, 2);
    EXPECT_FLOAT_EQ(user.afkTime, 30.0f);
    EXPECT_EQ(user.linked, std::vector<std::int32_t>{2});
    EXPECT_EQ(user.listTutSuccess, (std::vector<std::int32_t>{3, 1}));
    EXPECT_TRUE(M_User(loginData("")).listTutSuccess.empty());
}

TEST_F(M_UserTest, AWrongKindIsAReadErrorNotAWrongRecord) {
    engine::ParamObject data = loginData("");
    // Replaces the number 7 by text under the same key, so the key is present but of the wrong
    // kind.
    data.putText("level", "seven");
    EXPECT_THROW(M_User{data}, engine::ParamReadError);
}

TEST_F(M_UserTest, LoginSettingsStoreFirstServerAndTheLanguage) {
    M_User(loginData(R"(, "language": "vi", "first_server": true)")).ApplyLoginSettings();
    // The stored value is the reply's "sid" as text, not the flag itself.
    EXPECT_EQ(engine::PlayerPrefs::GetString("first_server"), "5");
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "vi");

    // With the flag false the stored server must stay as it is; the old value makes an unwanted
    // write visible.
    engine::PlayerPrefs::SetString("first_server", "old");
    std::string applied;
    ConnectionHooks::applyLanguage = [&](const std::string& code, bool) { applied = code; };
    ConnectionHooks::currentLanguageName = [] { return std::string("Klingon"); };
    // An empty language in the reply makes the client fall back on its current language name, here
    // one without a code.
    const M_User noLanguage(loginData(R"(, "language": "", "first_server": false)"));
    noLanguage.ApplyLoginSettings();
    EXPECT_EQ(engine::PlayerPrefs::GetString("first_server"), "old");
    EXPECT_EQ(applied, "en");  // a name outside the language table
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "en");
    // The fallback goes to the hook and the stored setting; the record keeps what the server sent.
    EXPECT_TRUE(noLanguage.language.empty());
}

// The login and loading scenes decide "new player" with the home router's rule.
TEST(M_UserTutorial, OnlyAFirstServerPlayerAtTheStartIsNew) {
    struct Case {
        const char* stage;
        bool firstServer;
        bool isNew;
    };
    // New means the first-server flag together with an empty stage or one that starts with the
    // fields 0 and -1. "0,-10,0,0" catches a comparison of the bare text "0,-1", "5" has no second
    // field, and "1,-1" has the right second field after a wrong first one.
    for (const Case& c :
         {Case{"", true, true}, Case{"0,-1,0,0", true, true}, Case{"0,-1,0,0", false, false},
          Case{"1,2,3,4", true, false}, Case{"0,-10,0,0", true, false}, Case{"5", true, false},
          Case{"1,-1", true, false}})
        EXPECT_EQ(UiManager::checkNewTutorial(c.stage, c.firstServer), c.isNew)
            << c.stage << " " << c.firstServer;
}

}  // namespace
