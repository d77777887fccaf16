/*
 * Checks the records of the mirror's file list and the decisions made from them. The first cases
 * parse, write and compare single records of path, length and date. The later ones hand lists
 * built in memory to ContentMirror and check which files it would download, which it would delete
 * and how it joins a host address. A list that is absent means something different from one that
 * is present, so the inputs and the download result are optionals.
 */
#include "connection/M_FileV2.h"

#include <gtest/gtest.h>

#include "connection/ContentMirror.h"

namespace {

// Names the type, so that a braced list can fill an optional<FileList> as well as a plain FileList
// in the case tables.
FileList files(std::initializer_list<M_FileV2> list) {
    return FileList(list);
}

// Keeps order and repetitions, but gives an empty vector for an absent list and for an empty one.
// A case that cares about the difference has to check has_value() itself.
std::vector<std::string> paths(const std::optional<FileList>& list) {
    std::vector<std::string> result;
    if (list) {
        for (const M_FileV2& file : *list) result.push_back(file.path);
    }
    return result;
}

}  // namespace

TEST(M_FileV2Test, ListReadsSixtyFourBitNumbersAndMissingOnesAsZero) {
    std::string error;
    // 5000000000 does not fit in 32 bits, so a narrower length would come back changed. The second
    // record has no length and the third no path; both stay in the list with 0 or an empty path
    // and are not dropped.
    const auto list = M_FileV2::parseList(
        R"([{"path":"Text/a.json","length":5000000000,"date":1703577600123},
            {"path":"b","date":7},{"length":3}])",
        &error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].length, 5000000000);
    EXPECT_EQ((*list)[0].date, 1703577600123);
    EXPECT_EQ((*list)[1].length, 0);
    EXPECT_EQ((*list)[2].path, "");
    // An object at the root and text cut off in the middle both give no list, where an empty list
    // could pass for a host without files.
    EXPECT_FALSE(M_FileV2::parseList(R"({"path":"a"})", &error));
    EXPECT_FALSE(M_FileV2::parseList("[{\"path\":", &error));
}

TEST(M_FileV2Test, RecordTextRoundTripsAndEscapesThePath) {
    const M_FileV2 file{.path = "Text/\"odd\".json", .length = 12, .date = 1703577600123};
    // toJson() is the whole object; ToString() is the same members in the same order without the
    // braces. Both escape the quotes inside the path.
    EXPECT_EQ(file.toJson(), R"({"path":"Text/\"odd\".json","length":12,"date":1703577600123})");
    EXPECT_EQ(file.ToString(), R"("path":"Text/\"odd\".json","length":12,"date":1703577600123)");
    std::string error;
    const auto back = M_FileV2::parseRecord(file.toJson(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(M_FileV2Comparer{}(*back, file));
    EXPECT_FALSE(M_FileV2::parseRecord("[1]", &error));
}

TEST(M_FileV2Test, ComparerNeedsAllThreeMembersEqual) {
    const M_FileV2Comparer same;
    const M_FileV2 base{.path = "a/b", .length = 1, .date = 2};
    EXPECT_TRUE(same(base, M_FileV2{.path = "a/b", .length = 1, .date = 2}));
    // Equal records must give equal results from the one-argument call too, as a hash has to for a
    // type used in unordered containers.
    EXPECT_EQ(same(base), same(M_FileV2{.path = "a/b", .length = 1, .date = 2}));
    // Paths are compared with case, so "A/b" and "a/b" are two files.
    EXPECT_FALSE(same(base, M_FileV2{.path = "A/b", .length = 1, .date = 2}));
    EXPECT_FALSE(same(base, M_FileV2{.path = "a/b", .length = 9, .date = 2}));
    EXPECT_FALSE(same(base, M_FileV2{.path = "a/b", .length = 1, .date = 9}));
}

TEST(VersionDiffTest, DownloadListFollowsLocalListRecordsAndMissingFiles) {
    // a1 and a2 share path and length and differ only in date: a2 stands for a changed "a".
    const M_FileV2 a1{"a", 1, 1}, a2{"a", 1, 2}, b{"b", 2, 1}, c{"c", 3, 1}, d{"d", 4, 1};
    struct Case {
        const char* name;
        std::optional<FileList> local, missing, records;
        FileList host;
        std::vector<std::string> expected;
    };
    // In "changed and new only", "b" equals its local record and is skipped, "a" has date 2
    // against the local 1, and "c" has no local record, which leaves "a" and "c". Repetitions
    // survive only when there is neither a local list nor records, because the host list is then
    // taken whole.
    const Case cases[] = {
        {"neither list: host whole, repetitions kept",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         files({a1, b, b}),
         {"a", "b", "b"}},
        {"changed and new only",
         files({a1, b}),
         std::nullopt,
         std::nullopt,
         files({a2, b, c}),
         {"a", "c"}},
        {"repeated host record fetched once",
         files({a1}),
         std::nullopt,
         std::nullopt,
         files({c, c, a1}),
         {"c"}},
        {"records skip what an earlier run saved",
         files({a1}),
         std::nullopt,
         files({c}),
         files({a1, c, d}),
         {"d"}},
        {"records alone, no local list",
         std::nullopt,
         std::nullopt,
         files({c}),
         files({c, d}),
         {"d"}},
        {"missing files appended",
         files({a1, b}),
         files({b}),
         std::nullopt,
         files({a2, b}),
         {"a", "b"}},
        {"nothing to do", files({a1}), std::nullopt, std::nullopt, files({a1}), {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto list =
            ContentMirror::GetListDownloadFile(test.local, test.host, test.missing, test.records);
        EXPECT_EQ(paths(list), test.expected);
        // Nothing to download is reported as no list, not as an empty one; paths() hides that
        // difference, so it is checked here.
        EXPECT_EQ(list.has_value(), !test.expected.empty());
    }
}

TEST(VersionDiffTest, DeleteListKeepsFilesAnUnfinishedUpdateAlreadyRefreshed) {
    const M_FileV2 a1{"a", 1, 1}, a2{"a", 1, 2}, b1{"b", 2, 1}, b2{"b", 2, 2}, gone{"g", 1, 1};
    const FileList host = files({a2, b2});
    EXPECT_EQ(paths(ContentMirror::deleteList(std::nullopt, host, std::nullopt)),
              std::vector<std::string>{});
    // A local file goes when the host no longer lists it ("g") and also when the host lists
    // another version of it ("a" and "b" have date 1 here and 2 there).
    EXPECT_EQ(paths(ContentMirror::deleteList(files({a1, b1, gone}), host, std::nullopt)),
              (std::vector<std::string>{"a", "b", "g"}));
    // "a" was saved in its host version by the run that was cut short: it stays.
    EXPECT_EQ(paths(ContentMirror::deleteList(files({a1, b1, gone}), host, files({a2}))),
              (std::vector<std::string>{"b", "g"}));
    // A record of a version the host no longer lists protects nothing.
    EXPECT_EQ(paths(ContentMirror::deleteList(files({a1, b1}), host, files({a1}))),
              (std::vector<std::string>{"a", "b"}));
}

TEST(VersionDiffTest, HostAddressJoinsWithOneSlash) {
    EXPECT_EQ(ContentMirror::hostAddress("http://h:1/data", "GameVersion.json"),
              "http://h:1/data/GameVersion.json");
    // A base that already ends in a slash gets no second one, and the space in the file name is
    // passed on without escaping.
    EXPECT_EQ(ContentMirror::hostAddress("http://h:1/data/", "Text/a b.json"),
              "http://h:1/data/Text/a b.json");
}
