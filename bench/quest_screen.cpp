// The quest screen: the fill of a 40-row daily tab with 5 point chests (time and allocations
// per fill), and an idle frame of the shown screen (allocations per frame while no shown second
// of its countdowns changes, a chest's reward box open and no press).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "modes/QuestUI.h"
#include "modes/quests/ItemChest.h"
#include "modes/quests/NodeAllTimeQuest.h"
#include "modes/quests/NodePointQuest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/MediaContent.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kRows = 40;
constexpr int kChests = 5;
constexpr int kFrames = 50;  // 0.83 s: within one shown second from x.9 s
constexpr float kStartSeconds = 5000.9f;

/// 40 daily quests (every fourth ready, every fifth claimed) and 5 chests, and the screen shown.
QuestTables setUpScreen() {
    engine::Engine::reset();
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    auto* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    engine::GameObject::create("NotiManager")->addComponent<NotiManager>()->JsonData();
    registerCellTemplates();
    QuestUI::registerTemplates();
    RecordList<M_Quest> quests;
    M_TableQuest daily;
    daily.typeQuest = 0;
    daily.timeRefresh = static_cast<int>(kStartSeconds);
    daily.currPoint = 45;
    for (int i = 0; i < kRows; ++i) {
        auto quest = std::make_shared<M_Quest>();
        quest->id = "QD" + std::to_string(i);
        quest->description = "Quest_" + quest->id + "_desc";
        quest->keyword = "tower";
        quest->condition = {5};
        quest->rewards = {{M_ItemRes{}}};
        quest->rewards[0][0].id = "MON1000";
        quest->rewards[0][0].amount = 10;
        quests.push_back(quest);
        daily.lstInComplete.push_back({quest->id, i % 5 == 0 ? 1 : 0, i % 4 == 0 ? 5 : 2});
        if (i % 5 == 0) daily.lstComplete.push_back(quest->id);
    }
    RecordList<M_ChestQuest> chests;
    for (int i = 0; i < kChests; ++i) {
        auto chest = std::make_shared<M_ChestQuest>();
        chest->name = "QC" + std::to_string(i);
        chest->point = 20 * (i + 1);
        chest->rewards = {M_ItemRes{}};
        chest->rewards[0].id = "MON1001";
        chest->rewards[0].amount = 100;
        chests.push_back(chest);
    }
    daily.lstChest = chests;
    manager->dictQuest.tryAdd(0, quests);
    manager->dictQuestChest.tryAdd(0, chests);
    manager->ShowQuestUI(false);
    QuestTables tables;
    tables.emplace(0, daily);
    M_TableQuest weekly;
    weekly.typeQuest = 1;
    weekly.timeRefresh = 200000;
    tables.emplace(1, weekly);
    M_TableQuest allTime;
    allTime.typeQuest = 2;
    allTime.timeRefresh = 3000;
    tables.emplace(2, allTime);
    return tables;
}

void BM_QuestDailyFill(benchmark::State& state) {
    const QuestTables tables = setUpScreen();
    QuestUI* screen = QuestUI::instance;
    std::int64_t allocations = 0;
    std::int64_t fills = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::frame(kFrameMicros);  // the last fill's rows are destroyed
        QuestTables copy = tables;
        state.ResumeTiming();
        const testing_support::AllocationScope counted;
        screen->SetDataQuest(std::move(copy));
        allocations += counted.count();
        ++fills;
    }
    state.counters["rows"] = static_cast<double>(screen->NodeDailyQuest.get()->dictQuestUI.size());
    state.counters["allocs_per_fill"] =
        static_cast<double>(allocations) / static_cast<double>(fills > 0 ? fills : 1);
    engine::Engine::reset();
}
BENCHMARK(BM_QuestDailyFill)->Unit(benchmark::kMillisecond);

/// With `shown` false the screen is closed: the frames' own allocations (the game manager's
/// keep-alive ping every 40 s of game time), the base the shown screen is compared with.
void idleFrames(benchmark::State& state, bool shown) {
    QuestUI* screen = nullptr;
    {
        QuestTables tables = setUpScreen();
        screen = QuestUI::instance;
        screen->SetDataQuest(std::move(tables));
    }
    NodePointQuest& daily = *screen->NodeDailyQuest.get();
    daily.m_listChestUI.front().get()->OnTouchChestClose();  // an open box checks for presses
    if (!shown) screen->CloseBox();
    for (int i = 0; i < 120; ++i) engine::Engine::frame(kFrameMicros);  // layout settles, warm
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        daily.clock = kStartSeconds;
        screen->NodeWeeklyQuest.get()->clock = kStartSeconds;
        screen->NodeAllTimeQuest.get()->clock = kStartSeconds;
        engine::Engine::frame(kFrameMicros);  // the shown second 5000 written once
        state.ResumeTiming();
        const testing_support::AllocationScope counted;
        for (int i = 0; i < kFrames; ++i) engine::Engine::frame(kFrameMicros);
        allocations += counted.count();
        frames += kFrames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::reset();
}
void BM_QuestIdleFrame(benchmark::State& state) {
    idleFrames(state, true);
}
BENCHMARK(BM_QuestIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_QuestClosedFrame(benchmark::State& state) {
    idleFrames(state, false);
}
BENCHMARK(BM_QuestClosedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
