#include "data/A_DatasCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

/// A cache whose records are similar when their ids share the first three letters; it
/// records its actions and its loading requests.
class LetterCache : public A_DatasCache<M_ItemRes> {
public:
    using A_DatasCache::Add;
    using A_DatasCache::FindSimilar;
    using A_DatasCache::Remove;
    using A_DatasCache::Update;

    static inline bool loaded = false;
    static inline int requests = 0;
    std::vector<std::string> events;

    engine::Routine _LoadData() override {
        return loadAndWait(
            this,
            [] {
                loaded = false;
                ++requests;
            },
            [] { return loaded; }, "Letters");
    }
    Ptr FindSimilar(const Ptr& item) override {
        events.push_back("similar " + item->id);
        const std::string prefix = item->id.substr(0, 3);
        return FindSimilar(
            [&prefix](const M_ItemRes& stored) { return stored.id.rfind(prefix, 0) == 0; });
    }
    void Add(Ptr item) override { A_DatasCache::Add(item, action()); }
    void Remove(Ptr item) override { A_DatasCache::Remove(item, action()); }
    void Update(Ptr item) override { A_DatasCache::Update(item, action()); }

private:
    Action action() {
        return [this](const Ptr& item) { events.push_back("action " + item->id); };
    }
};

std::shared_ptr<M_ItemRes> res(const std::string& id, int amount) {
    auto made = std::make_shared<M_ItemRes>();
    made->id = id;
    made->amount = amount;
    return made;
}

class A_DatasCacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        LetterCache::loaded = false;
        LetterCache::requests = 0;
        cache.Init();
    }
    int amountOf(const std::string& id) {
        const auto* dict = cache.Dict();
        const auto record = dict ? dict->find(id) : nullptr;
        return record ? record->amount : 0;
    }
    LetterCache cache;
};

TEST_F(A_DatasCacheTest, AddingUnderAStoredKeyGrowsTheStoredObject) {
    const auto stored = res("GEMa", 2);
    cache.Add(stored);
    const auto added = res("GEMa", 3);
    cache.Add(added);
    EXPECT_EQ(cache.Get("GEMa"), stored);
    EXPECT_EQ(stored->amount, 5);
    EXPECT_EQ(cache.Dict()->size(), 1u);
}

TEST_F(A_DatasCacheTest, NewKeyRunsTheActionBeforeMergingIntoASimilarRecord) {
    cache.Add(res("GEMa", 2));
    cache.events.clear();
    cache.Add(res("GEMb", 4));
    EXPECT_EQ((std::vector<std::string>{"action GEMb", "similar GEMb"}), cache.events);
    EXPECT_EQ(amountOf("GEMa"), 6);
    EXPECT_FALSE(cache.Dict()->contains("GEMb"));

    cache.events.clear();
    cache.Add(res("ORB1", 1));  // nothing similar: stored under its own key
    EXPECT_EQ((std::vector<std::string>{"action ORB1", "similar ORB1"}), cache.events);
    EXPECT_EQ(amountOf("ORB1"), 1);
}

TEST_F(A_DatasCacheTest, AmountsFallingToZeroOrBelowDropTheRecord) {
    const struct {
        const char* what;
        int held;
        int removed;
        bool kept;
        int left;
    } cases[] = {
        {"some left", 5, 2, true, 3},
        {"exactly all", 5, 5, false, 0},
        {"more than held", 5, 9, false, 0},
    };
    for (const auto& c : cases) {
        cache.Init();
        cache.Add(res("KEY1", c.held));
        cache.Remove(res("KEY1", c.removed));
        EXPECT_EQ(cache.Dict()->contains("KEY1"), c.kept) << c.what;
        EXPECT_EQ(amountOf("KEY1"), c.left) << c.what;
    }
}

TEST_F(A_DatasCacheTest, RemovalMergesIntoASimilarRecordOrIsLogged) {
    cache.Add(res("GEMa", 5));
    cache.Remove(res("GEMz", 2));
    EXPECT_EQ(amountOf("GEMa"), 3);

    testing_support::ScopedLogCapture logs;
    cache.Remove(res("ORB9", 1));
    EXPECT_TRUE(logs.contains("Cache: Not Exit: ORB9"));
    EXPECT_EQ(amountOf("GEMa"), 3);
}

TEST_F(A_DatasCacheTest, ZeroAmountUnderAStoredKeyIsLoggedAndChangesNothing) {
    cache.Add(res("KEY1", 4));
    testing_support::ScopedLogCapture logs;
    cache.Add(res("KEY1", 0));
    EXPECT_TRUE(logs.contains("Cache: Error Update Amount Zero"));
    EXPECT_EQ(amountOf("KEY1"), 4);
}

TEST_F(A_DatasCacheTest, UpdateReplacesAStoredObjectAndAddsANewOne) {
    cache.Add(res("KEY1", 4));
    const auto replacement = res("KEY1", 0);
    cache.events.clear();
    cache.Update(replacement);
    EXPECT_EQ(cache.Get("KEY1"), replacement);  // replaced even with amount 0
    EXPECT_EQ((std::vector<std::string>{"action KEY1"}), cache.events);

    cache.events.clear();
    cache.Update(res("NEW2", 2));  // not stored: exactly the cache's own Add
    EXPECT_EQ((std::vector<std::string>{"action NEW2", "similar NEW2"}), cache.events);
    EXPECT_EQ(amountOf("NEW2"), 2);
}

TEST_F(A_DatasCacheTest, MissingRecordsAreLoggedPerOperation) {
    testing_support::ScopedLogCapture logs;
    cache.Add(nullptr);
    cache.Remove(nullptr);
    cache.Update(nullptr);
    EXPECT_TRUE(logs.contains("Cache: Error Add Data Item Null"));
    EXPECT_TRUE(logs.contains("Cache: Error Remove Data Item Null"));
    EXPECT_TRUE(logs.contains("Cache: Error Update Data Item Null"));
    EXPECT_EQ(cache.Get("nothing"), nullptr);
    EXPECT_TRUE(logs.contains("Cache: Error Get Key NULL: + nothing"));
}

TEST_F(A_DatasCacheTest, DictCopyClonesEveryRecordUnderTheSameKey) {
    cache.Add(res("KEY1", 4));
    const auto copy = cache.DictCopy();
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_NE(copy.find("KEY1"), cache.Get("KEY1"));
    EXPECT_EQ(copy.find("KEY1")->amount, 4);
}

TEST_F(A_DatasCacheTest, ChangesOnAnUnloadedCacheStartOneLoadingEach) {
    cache.Clear();
    testing_support::ScopedLogCapture logs;
    cache.Add(res("KEY1", 1));
    cache.Remove(res("KEY1", 1));
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(logs.contains("Cache: Error Cache Data Null"));
    EXPECT_EQ(LetterCache::requests, 2);    // each routine asks while the cache is not loaded
    EXPECT_EQ(cache.Get("KEY1"), nullptr);  // the change is dropped

    // No time limit: the routines log once a frame until the list reply sets the flag.
    const auto loadingLines = [&logs] {
        int count = 0;
        for (const auto& line : logs.lines())
            count += line.message == "Cache: Loading...: Letters" ? 1 : 0;
        return count;
    };
    logs.clear();
    engine.step(3);
    EXPECT_EQ(loadingLines(), 6);
    cache.Init();
    LetterCache::loaded = true;
    engine.step(2);
    logs.clear();
    engine.step(2);
    EXPECT_EQ(loadingLines(), 0);
}

TEST_F(A_DatasCacheTest, LoadingALoadedCacheEndsAtOnceWithoutARequest) {
    testing_support::ScopedLogCapture logs;
    engine::scheduler().start(cache._LoadData());
    EXPECT_EQ(LetterCache::requests, 0);
    EXPECT_FALSE(logs.contains("Cache: Loading...: Letters"));
}

}  // namespace
