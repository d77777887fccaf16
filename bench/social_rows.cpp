// The mail screen with 100 rows counting their time left and age for 1,000 frames: the time
// per frame, and the allocations per frame when no shown minute changes (the rows write a
// text only when the minute it shows changed) and when every row's minute changes each
// frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/MediaContent.h"
#include "shell/CellTemplates.h"
#include "shell/UiBuild.h"
#include "social/M_Mail.h"
#include "social/MailManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kRows = 100;
constexpr int kFrames = 1'000;

/// 100 mails aged a whole number of hours plus `secondsIntoMinute`, two attachments each.
std::vector<std::shared_ptr<M_Mail>> mails(double secondsIntoMinute) {
    std::vector<std::shared_ptr<M_Mail>> made;
    for (int i = 0; i < kRows; ++i) {
        auto mail = std::make_shared<M_Mail>();
        mail->id = "m" + std::to_string(i);
        mail->title = "Reward|" + std::to_string(i) + "|Arena";
        mail->isRead = i % 2 == 0;
        mail->isRecive = i % 3 == 0;
        mail->ServerTimeSended = TimeSpan::fromSeconds(3'600.0 * (i + 1) + secondsIntoMinute);
        for (const char* id : {"MON1000", "MON1001"}) {
            M_ItemRes item;
            item.id = id;
            item.amount = 10 + i;
            mail->listItem.push_back(item);
        }
        made.push_back(std::move(mail));
    }
    return made;
}

MailManager* showScreen(double secondsIntoMinute) {
    engine::Engine::reset();
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    registerCellTemplates();
    MailManager::registerTemplates();
    MailManager* screen = MailManager::create(ui_build::screenRoot("Canvas")->transform());
    screen->gameObject()->setActive(true);
    screen->UpdateUI(mails(secondsIntoMinute));
    for (int i = 0; i < 3; ++i) engine::Engine::frame(kFrameMicros);  // layout settles
    return screen;
}

/// Runs 1,000 frames per iteration (so milliseconds per iteration read as microseconds per
/// frame) and reports the allocations per frame.
void runFrames(benchmark::State& state, MailManager& screen, bool resetMinutes) {
    std::vector<std::pair<TimeSpan, TimeSpan>> start;
    for (const auto& mail : screen.lstMail)
        start.emplace_back(mail->ServerTimeSended, mail->ExpritesDay);
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();  // each run starts at the same times, mid-minute
        for (std::size_t i = 0; i < start.size(); ++i) {
            screen.lstMail[i]->ServerTimeSended = start[i].first;
            screen.lstMail[i]->ExpritesDay = start[i].second;
        }
        state.ResumeTiming();
        const testing_support::AllocationScope counted;  // the frames only
        for (int i = 0; i < kFrames; ++i) {
            if (resetMinutes) {
                state.PauseTiming();
                for (auto& row : screen.lstMail)
                    row->ServerTimeSended.ticks += TimeSpan::kTicksPerMinute;
                state.ResumeTiming();
            }
            engine::Engine::frame(kFrameMicros);
        }
        allocations += counted.count();
        frames += kFrames;
    }
    state.counters["rows"] = static_cast<double>(screen.listMailPrefScript.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
    engine::Engine::reset();
}

void BM_MailRowsNoMinuteChanges(benchmark::State& state) {
    MailManager* screen = showScreen(20.0);  // 1,000 frames stay within the shown minutes
    runFrames(state, *screen, false);
}
BENCHMARK(BM_MailRowsNoMinuteChanges)->Unit(benchmark::kMillisecond);

void BM_MailRowsEveryAgeMinuteChanges(benchmark::State& state) {
    MailManager* screen = showScreen(20.0);
    runFrames(state, *screen, true);
}
BENCHMARK(BM_MailRowsEveryAgeMinuteChanges)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
