#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "connection/ConnectionStartup.h"
#include "data/DataHooks.h"
#include "items/ItemsStartup.h"
#include "platform/net/ParamObject.h"
#include "shell/ShellStartup.h"
#include "support/LogCapture.h"

namespace {

/// Empties the hooks the test programs fill, and puts them back afterwards.
class DataHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = DataHooks::table();
        DataHooks::clear();
    }
    void TearDown() override {
        DataHooks::clear();
        DataHooks::table() = saved;
    }

    DataHooks::Table saved;
};

TEST_F(DataHooksTest, AnEmptyHookLogsOnceByNameAndGivesTheSafeDefault) {
    struct Case {
        const char* hook;
        std::function<void()> call;
    };
    const engine::ParamObject params;
    const std::vector<Case> cases = {
        {"translate", [] { EXPECT_EQ(DataHooks::translate("GOLD"), "GOLD"); }},
        {"showNoti", [] { DataHooks::showNoti("C1002", false); }},
        {"badgeTree", [] { EXPECT_EQ(DataHooks::badgeTree(), nullptr); }},
        {"badgeLog", [] { EXPECT_FALSE(DataHooks::badgeLog()); }},
        {"recNoti", [] { DataHooks::recNoti(true, {"inventory_special#SPI1"}); }},
        {"requestBagList", [] { DataHooks::requestBagList(DataHooks::BagList::Gems); }},
        {"assetPack", [] { EXPECT_EQ(DataHooks::assetPack("pack1"), nullptr); }},
        {"sendExtension", [&params] { DataHooks::sendExtension("bag", params); }},
        {"developerLog", [] { EXPECT_FALSE(DataHooks::developerLog()); }},
        {"setUserLevel", [] { DataHooks::setUserLevel(12); }},
        {"screenView", [] { DataHooks::screenView(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        testing_support::ScopedLogCapture log;
        c.call();
        c.call();
        EXPECT_EQ(log.count(engine::LogLevel::Warn), 1);
        EXPECT_TRUE(log.contains(std::string("\"") + c.hook + "\""));
    }
}

TEST_F(DataHooksTest, ClearingLogsAnEmptyHookAgain) {
    testing_support::ScopedLogCapture log;
    DataHooks::showNoti("C1002", false);
    DataHooks::clear();
    DataHooks::showNoti("C1002", false);
    EXPECT_EQ(log.count(engine::LogLevel::Warn), 2);
}

TEST_F(DataHooksTest, AFilledHookGetsTheCallAndGivesItsResult) {
    std::vector<std::string> calls;
    DataHooks::Table& hooks = DataHooks::table();
    hooks.translate = [](std::string_view term) { return "[" + std::string(term) + "]"; };
    hooks.recNoti = [&calls](bool isNoti, std::vector<std::string> ids) {
        calls.push_back((isNoti ? "on " : "off ") + ids.at(0));
    };
    hooks.requestBagList = [&calls](DataHooks::BagList list) {
        calls.push_back(list == DataHooks::BagList::Equips ? "equips" : "other");
    };
    hooks.setUserLevel = [&calls](std::int32_t level) { calls.push_back(std::to_string(level)); };
    hooks.developerLog = [] { return true; };

    testing_support::ScopedLogCapture log;
    EXPECT_EQ(DataHooks::translate("GOLD"), "[GOLD]");
    DataHooks::recNoti(false, {"blacksmith#gem#item_11"});
    DataHooks::requestBagList(DataHooks::BagList::Equips);
    DataHooks::setUserLevel(7);
    EXPECT_TRUE(DataHooks::developerLog());
    EXPECT_EQ(calls, (std::vector<std::string>{"off blacksmith#gem#item_11", "equips", "7"}));
    EXPECT_EQ(log.count(engine::LogLevel::Warn), 0);
}

TEST_F(DataHooksTest, TheStartUpListsFillEveryHook) {
    registerShellDataHooks();
    registerConnectionDataHooks();
    registerItemsDataHooks();
    const DataHooks::Table& hooks = DataHooks::table();
    EXPECT_TRUE(hooks.translate && hooks.showNoti && hooks.badgeTree && hooks.badgeLog &&
                hooks.recNoti && hooks.requestBagList && hooks.assetPack && hooks.sendExtension &&
                hooks.developerLog && hooks.setUserLevel);
}

}  // namespace
