/*
 * Checks the readable dump of a parameter tree, which shows each value with its kind, hides secret
 * values and keeps keys from faking extra entries. The tests compare the returned text with the
 * exact text expected or search it for fragments, and the last one also sends it through the
 * logger and inspects the captured line.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "support/LogCapture.h"

using engine::ParamArray;
using engine::ParamObject;

TEST(ParamDumpTest, ShowsEveryValueWithItsKindAndNesting) {
    ParamObject reply;
    reply.putInt("cmdid", 16000);
    reply.putShort("ec", 0);
    reply.putDouble("rate", 2.0);
    reply.putText("name", "a\"b");
    reply.putIntArray("ids", {1, 2});
    ParamArray heroes;
    ParamObject hero;
    hero.putByte("star", 5);
    heroes.addObject(hero);
    heroes.addNull();
    reply.putArray("listHero", heroes);
    // Object entries are labelled with their key and array elements with their index, and each
    // level indents by two spaces. Typed arrays stay on one line.
    EXPECT_EQ(reply.dump(),
              "(object) {\n"
              "  (int) cmdid: 16000\n"
              "  (short) ec: 0\n"
              "  (double) rate: 2.0\n"
              "  (text) name: \"a\\\"b\"\n"
              "  (intArray) ids: [1, 2]\n"
              "  (array) listHero: [\n"
              "    (object) [0]: {\n"
              "      (byte) star: 5\n"
              "    }\n"
              "    (null) [1]: null\n"
              "  ]\n"
              "}");
}

TEST(ParamDumpTest, MasksSecretsButNamesTheirKeys) {
    ParamObject login;
    login.putText("tk", "token-value-1");
    login.putText("login_key", "token-value-2");
    login.putText("accessToken", "token-value-3");
    // A secret array is hidden as a whole, not element by element.
    login.putTextArray("receipts", {"token-value-4"});
    login.putText("transactionID", "token-value-6");
    ParamObject nested;
    nested.putText("password", "token-value-5");
    ParamArray rows;
    rows.addObject(nested);
    login.putArray("rows", rows);
    login.putText("did", "device-1");
    const std::string dump = login.dump();
    // The secret values share one prefix, so a single search finds any that leaked, including the
    // one nested in an array.
    EXPECT_EQ(dump.find("token-value"), std::string::npos) << dump;
    for (const char* key :
         {"tk", "login_key", "accessToken", "receipts", "transactionID", "password"}) {
        EXPECT_NE(dump.find(std::string(key) + ": <hidden>"), std::string::npos) << key;
    }
    EXPECT_NE(dump.find("device-1"), std::string::npos);
}

TEST(ParamDumpTest, AKeyWithALineFeedIsQuotedAndTheLoggedDumpStaysOneLine) {
    ParamObject reply;
    // Printed raw, this key would look like an entry of its own reading "(short) ec: 0", ahead of
    // the real one.
    reply.putInt("x\n  (short) ec", 0);
    reply.putShort("ec", 7);
    EXPECT_EQ(reply.dump(),
              "(object) {\n"
              "  (int) \"x\\n  (short) ec\": 0\n"
              "  (short) ec: 7\n"
              "}");
    testing_support::ScopedLogCapture log;
    engine::log::info("reply: ", reply.dump());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].message.find('\n'), std::string::npos);
    // The logger writes the line feeds of the dump itself as \n too, so the whole dump stays in
    // one message.
    EXPECT_TRUE(log.contains("(int) \"x\\n  (short) ec\": 0\\n  (short) ec: 7"));
}
