// The profile pictures named by the server: an avatar id is outside text, also in log lines.
#include "connection/ProfilePictures.h"

#include <gtest/gtest.h>

#include "connection/ProfileFixture.h"
#include "support/LogCapture.h"

namespace {

using connection_test::ProfileFixture;

TEST_F(ProfileFixture, AnAvatarIdWithALineFeedIsLoggedOnOneEscapedLineAndFallsBack) {
    testing_support::ScopedLogCapture log;
    const auto shown = ProfilePictures::avatar("9\n12:00:00.000 error forged");
    EXPECT_EQ(shown, ProfilePictures::avatar("")) << "the fallback picture";
    EXPECT_FALSE(log.contains("\n12:00:00.000 error forged"));
    EXPECT_GE(log.countContaining("9\\n12:00:00.000 error forged"), 1);
}

}  // namespace
