// The dark gate's costs: filling the raid's leaderboard with 100, 50 and 100 rows (rows come
// from the pool after the first fill: none is created again), and a frame of the expedition
// screen with two counting event cards (their countdowns wait between ticks).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modes/C_LstItemReward.h"
#include "modes/C_TimeEvent.h"
#include "modes/dark_gate/C_LstRankL.h"
#include "modes/dark_gate/DarkGateHandle.h"
#include "modes/dark_gate/Expedition.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/media/MediaContent.h"
#include "platform/net/ParamObject.h"
#include "shell/CellTemplates.h"
#include "shell/UiBuild.h"
#include "social/GuildTemplates.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;

// Both benchmarks begin here. The reset comes first, so that the content folder and templates set
// after it are the ones in force when the screens are built.
void freshEngine() {
    engine::Engine::reset();
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    registerCellTemplates();
    guild_templates::registerTemplates();
    engine::Templates::add(C_LstItemReward::kTemplate, &C_LstItemReward::build);
    Expedition::registerTemplates();
}

// Types alternate, and the type decides which form of id a row gets: even rows "T1002", odd rows
// "pat1_sym2". Points fall as the rank number grows, so the list is already in order: 100 rows run
// from 50,000 down to 49,901.
std::vector<M_RankL> ranks(int count) {
    std::vector<M_RankL> made;
    for (int i = 0; i < count; ++i) {
        M_RankL rank;
        rank.type = i % 2;
        rank.rank = i + 1;
        rank.name = "Player " + std::to_string(i);
        rank.aId = rank.type == 0 ? "T1002" : "pat1_sym2";
        rank.power = 1000 * i;
        rank.point = 50'000 - i;
        made.push_back(rank);
    }
    return made;
}

void BM_RankListFill(benchmark::State& state) {
    freshEngine();
    engine::GameObject* holder = ui_build::screenRoot("Canvas");
    auto* list = holder->addComponent<C_LstRankL>();
    list->content = ui_build::child(holder->transform(), "content");
    list->prb = C_RankL::kTemplate;
    const std::vector<M_RankL> full = ranks(100), half = ranks(50);
    // The untimed first fill uses the largest size, so that the pool already holds every row the
    // later fills need; the child count after it is the baseline.
    engine::scheduler().start(list->_set(full));
    const std::size_t made = list->content->transform()->children().size();
    // Starts false, so the timed fills go 50, 100, 50 and so on, and the reported time is an
    // average over both sizes.
    bool whole = false;
    for (auto _ : state) {
        engine::scheduler().start(list->_set(whole ? full : half));
        whole = !whole;
    }
    const std::size_t after = list->content->transform()->children().size();
    // The subtraction is unsigned, so it relies on surplus rows staying children of the content
    // after a fill of 50.
    state.counters["rows_created_after_first_fill"] = static_cast<double>(after - made);
    // One item here is one whole fill, not one row.
    state.SetItemsProcessed(state.iterations());
    engine::Engine::reset();  // no screen left for the exit's teardown
}
BENCHMARK(BM_RankListFill)->Unit(benchmark::kMicrosecond);

void BM_FrameWithCountingCards(benchmark::State& state) {
    freshEngine();
    DarkGateHandle::registerHandler();
    engine::GameObject* root =
        engine::Instantiate(std::string("Other/") + Expedition::kTemplate, nullptr);
    root->setActive(true);
    std::string events;
    // With the registered argument of 2 this writes two events, ids 0 and 1, with a comma only
    // between them; from a third event on the ids would repeat.
    for (int i = 0; i < state.range(0); ++i) {
        if (!events.empty()) events += ", ";
        events += "{\"id\": " + std::to_string(i % 2) +
                  ", \"status\": 0, \"time\": 172800, \"boss_id\": \"MBS1000\"}";
    }
    const auto reply = engine::ParamObject::fromAnnotatedJson(
        "{\"cmdid\": 65000, \"ec:short\": 0, \"events\": [" + events + "]}");
    // Hands the reply straight to the handler, with no connection involved. Text that failed to
    // parse would become an empty object, and the benchmark would carry on without events.
    DarkGateHandle::onMessage(reply.value_or(engine::ParamObject{}));
    for (int i = 0; i < 3; ++i) engine::Engine::frame(kFrameMicros);  // layout settles
    // Opened once the cards are built and laid out, so the count covers only the repeated frames.
    const testing_support::AllocationScope allocations;
    for (auto _ : state) engine::Engine::frame(kFrameMicros);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    engine::Engine::reset();
}
BENCHMARK(BM_FrameWithCountingCards)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
