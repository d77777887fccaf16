// The mail screen with 100 rows counting their time left and age, beside the guild gift list
// with 50 boxes counting down, for 1,000 frames: the time per frame, and the allocations per
// frame when no shown minute or second changes (the rows write a text only when what it shows
// changed) and when every row's minute and every box's second changes each frame.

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
#include "social/NodeListGuildGift.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kRows = 100;
constexpr int kFrames = 1'000;
constexpr int kGifts = 50;
/// Mid-second, so a frame's time does not reach the next shown second.
constexpr float kGiftSeconds = 3'600.5f;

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

std::vector<M_GiftGuildBox> gifts() {
    std::vector<M_GiftGuildBox> made;
    for (int i = 0; i < kGifts; ++i) {
        M_GiftGuildBox box;
        box.id = "GG01";
        box.name = "gGift_name_GG01";
        box.hash = "g" + std::to_string(i);
        box.type = std::to_string(i % 4);
        box.time = 3'600 + i;
        box.level = 3;
        box.from = "Vera";
        box.buy = "Pack";
        made.push_back(std::move(box));
    }
    return made;
}

struct Screens {
    MailManager* mail = nullptr;
    NodeListGuildGift* gifts = nullptr;
};

Screens showScreens(double secondsIntoMinute) {
    engine::Engine::reset();
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    registerCellTemplates();
    MailManager::registerTemplates();
    NodeListGuildGift::registerFeature();
    engine::Transform* canvas = ui_build::screenRoot("Canvas")->transform();
    MailManager* screen = MailManager::create(canvas);
    screen->gameObject()->setActive(true);
    screen->UpdateUI(mails(secondsIntoMinute));
    engine::GameObject* box = ui_build::child(canvas, "BoxRightGift", {});
    NodeListGuildGift* list = NodeListGuildGift::attach(*box);
    list->_set(gifts());
    for (int i = 0; i < 3; ++i) engine::Engine::frame(kFrameMicros);  // layout settles
    return {screen, list};
}

/// Every box's clock back to mid-second of its own second.
void resetClocks(NodeListGuildGift& list, float by) {
    for (std::size_t i = 0; i < list.lstItemGift.size(); ++i)
        if (ItemGuildGift* row = list.lstItemGift[i].get())
            row->clock = by < 0 ? row->clock + by : kGiftSeconds + static_cast<float>(i);
}

/// Runs 1,000 frames per iteration (so milliseconds per iteration read as microseconds per
/// frame) and reports the allocations per frame. With `changeEachFrame` every mail's age
/// minute and every box's shown second change before each frame.
void runFrames(benchmark::State& state, const Screens& screens, bool changeEachFrame) {
    MailManager& screen = *screens.mail;
    NodeListGuildGift& list = *screens.gifts;
    std::vector<std::pair<TimeSpan, TimeSpan>> start;
    for (const auto& mail : screen.lstMail)
        start.emplace_back(mail->ServerTimeSended, mail->ExpritesDay);
    // The boxes' clocks move from the laid-out second to the reset one: shown once, uncounted.
    resetClocks(list, 0);
    engine::Engine::frame(kFrameMicros);
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();  // each run starts at the same times, mid-minute and mid-second
        for (std::size_t i = 0; i < start.size(); ++i) {
            screen.lstMail[i]->ServerTimeSended = start[i].first;
            screen.lstMail[i]->ExpritesDay = start[i].second;
        }
        resetClocks(list, 0);
        state.ResumeTiming();
        const testing_support::AllocationScope counted;  // the frames only
        for (int i = 0; i < kFrames; ++i) {
            state.PauseTiming();
            if (changeEachFrame) {
                for (auto& row : screen.lstMail)
                    row->ServerTimeSended.ticks += TimeSpan::kTicksPerMinute;
                resetClocks(list, -1.0f);
            } else {
                resetClocks(list, 0);  // 1,000 frames would cross 16 seconds
            }
            state.ResumeTiming();
            engine::Engine::frame(kFrameMicros);
        }
        allocations += counted.count();
        frames += kFrames;
    }
    state.counters["mail_rows"] = static_cast<double>(screen.listMailPrefScript.size());
    state.counters["gift_rows"] = static_cast<double>(list.lstItemGift.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
    engine::Engine::reset();
}

void BM_SocialRowsNothingShownChanges(benchmark::State& state) {
    runFrames(state, showScreens(20.0), false);  // 1,000 frames stay within the shown minutes
}
BENCHMARK(BM_SocialRowsNothingShownChanges)->Unit(benchmark::kMillisecond);

void BM_SocialRowsEveryMinuteAndSecondChanges(benchmark::State& state) {
    runFrames(state, showScreens(20.0), true);
}
BENCHMARK(BM_SocialRowsEveryMinuteAndSecondChanges)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
