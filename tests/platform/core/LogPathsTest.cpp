// Log lines name the machine's folders by label: the data, content and config folders and the
// files under them never appear as absolute paths.
#include "platform/core/LogPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "support/LogCapture.h"

namespace {

// The folder table is shared by the whole process. An empty path makes the log forget a label, so
// any new label used in a test must be added to this list or it would leak into later tests.
class LogPathsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* label : {"data", "content", "inner"})
            engine::log::setShownFolder(label, {});
    }
};

TEST_F(LogPathsTest, AFolderAndEveryPathUnderItReadAsItsLabel) {
    engine::log::setShownFolder("data", "/home/ann/.local/share/quorlith/");
    engine::log::setShownFolder("content", "/srv/build/content");
    engine::log::setShownFolder("inner", "/srv/build/content/Text");
    struct Case {
        const char* written;
        const char* shown;
    };
    // A folder matches only where its name ends, at a slash, a quote or the end of the path, so
    // contents and content.bak stay as written. The slash at the end of the data folder above
    // makes no difference to the result.
    for (const Case c : {
             Case{"cannot open /home/ann/.local/share/quorlith/DataServer/Cache/Cache: denied",
                  "cannot open <data>/DataServer/Cache/Cache: denied"},
             Case{"data folder unavailable: \"/home/ann/.local/share/quorlith\"",
                  "data folder unavailable: \"<data>\""},
             Case{"table /srv/build/content/Text/a.json and /srv/build/content/Sounds/b.ogg",
                  "table <inner>/a.json and <content>/Sounds/b.ogg"},
             Case{"another folder /srv/build/contents/x and /srv/build/content.bak",
                  "another folder /srv/build/contents/x and /srv/build/content.bak"},
             Case{"no path at all", "no path at all"},
         }) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(engine::log::withShownFolders(c.written), c.shown);
        testing_support::ScopedLogCapture log;
        engine::log::error(c.written);
        // Here the path arrives as a separate argument, and the folders are still replaced in the
        // finished line.
        engine::log::warn("path ", std::filesystem::path(c.written).string());
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].message, c.shown);
        EXPECT_EQ(log.lines()[1].message, std::string("path ") + c.shown);
    }
}

TEST_F(LogPathsTest, ARelativeFolderIsAlsoKnownByItsAbsolutePathAndAnEmptyOneIsForgotten) {
    // Resolved against the working directory; the folder need not exist.
    const std::filesystem::path absolute =
        std::filesystem::absolute("some/data").lexically_normal();
    engine::log::setShownFolder("data", "some/data");
    EXPECT_EQ(engine::log::withShownFolders(absolute.string() + "/x"), "<data>/x");
    engine::log::setShownFolder("data", {});
    EXPECT_EQ(engine::log::withShownFolders(absolute.string() + "/x"), absolute.string() + "/x");
}

}  // namespace
