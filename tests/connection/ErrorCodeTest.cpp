/*
 * Guards the error code table as a whole and a few lookups in it. Adding or removing a code means
 * changing the counts in the first test and perhaps a row in the second.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "connection/ErrorCode.h"

namespace {

TEST(ErrorCodeTest, TableHoldsEachKeyOnceWithTheExpectedCountPerKind) {
    std::set<std::string_view> keys;
    int server = 0, clientErrors = 0, clientSuccesses = 0;
    for (const auto& entry : ErrorCode::Codes()) {
        EXPECT_TRUE(keys.insert(entry.code).second) << "repeated " << entry.code;
        // The first character decides the kind: "C6" is a client error, "S1016" a client success
        // and "3400" falls to the server group.
        if (entry.code.front() == 'C') {
            ++clientErrors;
        } else if (entry.code.front() == 'S') {
            ++clientSuccesses;
        } else {
            ++server;
        }
    }
    EXPECT_EQ(server, 90);
    EXPECT_EQ(clientErrors, 27);
    EXPECT_EQ(clientSuccesses, 17);
}

TEST(ErrorCodeTest, PresenceDecidesTheWordingNotTheDescription) {
    struct Case {
        const char* code;
        bool known;
    };
    for (const Case& c :
         {Case{"3400", true}, Case{"3402", false}, Case{"1318", true}, Case{"1319", true},
          Case{"C6", true}, Case{"C7", false}, Case{"S1016", true}, Case{"S1017", false},
          Case{"c6", false}, Case{"", false}}) {
        EXPECT_EQ(ErrorCode::isKnown(c.code), c.known) << c.code;
    }
    // An empty description is still a present one, which differs from nullopt; "3400" is therefore
    // known.
    EXPECT_EQ(ErrorCode::description("3400"), std::optional<std::string_view>(""));
    EXPECT_EQ(ErrorCode::description("1318"), ErrorCode::description("1319"));
}

}  // namespace
