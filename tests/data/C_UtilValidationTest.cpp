#include <gtest/gtest.h>

#include <string>

#include "data/C_Util.h"

namespace {

TEST(C_UtilValidation, WholeTextChecks) {
    const struct {
        const char* text;
        bool number, plain, email;
    } cases[] = {
        {"123 456", true, false, false},
        {"2024", true, true, false},
        {"", false, false, false},
        {"abc123", false, true, false},
        {"abc-123", false, false, false},
        {"ann.lee@mail.example.com", false, false, true},
        {"a_b-c@x-y.io", false, false, true},
        {"user@[10.0.0.1]", false, false, true},
        {"user@host.123", false, false, true},
        {"user@localhost", false, false, false},
        {"user@host.toolong", false, false, false},
        {"user@.com", false, false, false},
        {"user@host..com", false, false, false},
        {"us er@host.com", false, false, false},
        {"@host.com", false, false, false},
        {"a@b@host.com", false, false, false},
        {"user@[1.2.3]", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(C_Util::validateNumber(c.text), c.number) << c.text;
        EXPECT_EQ(C_Util::validateNonSpecialChars(c.text), c.plain) << c.text;
        EXPECT_EQ(C_Util::validateEmail(c.text), c.email) << c.text;
    }
    // Linear on long input: a long run that almost matches is refused at once.
    EXPECT_FALSE(
        C_Util::validateEmail(std::string(100'000, 'a') + "@" + std::string(100'000, 'b')));
}

}  // namespace
