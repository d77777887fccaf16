// The chat screen's message view: a load of 500 and 5,000 messages to a stable layout (time,
// row measures per row), the memory after 10,000 pushes, and the text rules (sticker test,
// emoji strip, escape) over 10,000 messages; the alliance screen's chat load (merge by time
// and rows) of 500 and 5,000 messages with as many log lines.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <string>
#include <vector>

#include "connection/AvaPrf.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/SpriteCatalog.h"
#include "shell/GameManager.h"
#include "social/GuildTemplates.h"
#include "social/GuildUI.h"
#include "social/chat/ChatRowParts.h"
#include "social/chat/ChatText.h"
#include "social/chat/ChatUI.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;

// Gives four kinds of text in turn, fixed by the index so that every run sees the same input.
// Index 4 gives "hello 4", and index 5 gives "vjrstk|5". Because the second kind comes only at
// indices 1, 5, 9 and so on, its number is always 1 or 5: index 9 gives 9 % 8 = 1. Callers that
// pass only even indices get just the plain and the emoji kinds.
std::string sampleText(int i) {
    switch (i % 4) {
        case 0:
            return "hello " + std::to_string(i);
        case 1:
            return "vjrstk|" + std::to_string(i % 8);
        case 2:
            return "<b>look</b> " + ChatText::emojiMarkup(i % 32) + std::string(50, 'x');
        default:
            return std::string(70, 'y') + " & <color=red>" + std::to_string(i) + "</color>";
    }
}

// Seven senders take turns, with ids 200 to 206; none equals the player id 100 set in openScreen,
// so no sample is the player's own message. Times rise one second per index, which keeps a list
// built in index order sorted by time.
M_MessageChat sampleMessage(int i) {
    M_MessageChat message;
    message.uId = 200 + i % 7;
    message.uName = "P" + std::to_string(i % 7);
    message.message = sampleText(i);
    message.time = 1'700'000'000 + i;
    message.level = 10;
    message.avaId = "1";
    message.receiver = message.uId;
    return message;
}

// Starts from a reset engine, then sets the content folder, sprites, player and templates before
// instantiating the screen that draws on them. The returned pointer is good only until the next
// Engine::reset, which includes the one in a further call of this function.
ChatUI* openScreen() {
    engine::Engine::reset();
    const std::filesystem::path content = std::filesystem::path(QUORLITH_SOURCE_DIR) / "content";
    engine::media::setContentFolder(content);
    engine::SpriteCatalog::defineFromManifest(content / "Sprites/manifest.json");
    engine::GameObject::create("GameManager")->addComponent<GameManager>()->m_User.uId = 100;
    engine::Templates::add("Prefabs/Profile/AvaPrf", &AvaPrf::build);
    ChatUI::registerFeature();
    ChatUI* screen =
        engine::Instantiate(std::string("Other/") + ChatUI::kTemplate)->getComponent<ChatUI>();
    engine::Engine::frame(kFrameMicros);
    return screen;
}

PublicChats chatOf(int messages) {
    PublicChats chats;
    // Taken before the loop, so entry 0 is there even when no messages are asked for; the push
    // benchmark starts from such an empty chat.
    M_Chat& global = chats[0];
    for (int i = 0; i < messages; ++i) global.lstMess.push_back(sampleMessage(i));
    return chats;
}

/// Load to a stable layout: the load, then frames until the layout settles (two frames).
void BM_LoadToStableLayout(benchmark::State& state) {
    const int messages = static_cast<int>(state.range(0));
    ChatUI* screen = openScreen();
    std::uint64_t measures = 0;
    for (auto _ : state) {
        // The chats are moved into the screen, so each pass needs a new set; building it is kept
        // out of the measured time.
        state.PauseTiming();
        PublicChats chats = chatOf(messages);
        // The measure count is a running total, so each load's share is the difference between two
        // readings.
        const std::uint64_t before = ChatRowParts::measureCount();
        state.ResumeTiming();
        screen->SetDataChat(std::move(chats), {});
        engine::Engine::frame(kFrameMicros);
        engine::Engine::frame(kFrameMicros);
        measures += ChatRowParts::measureCount() - before;
    }
    // Averages over all loads and rows: 1,500 measures in 3 loads of 500 messages give 1.
    state.counters["measures_per_row"] = benchmark::Counter(
        static_cast<double>(measures) / static_cast<double>(state.iterations() * messages));
    engine::Engine::reset();  // the screen goes before the engine's statics do
}
BENCHMARK(BM_LoadToStableLayout)->Arg(500)->Arg(5'000)->Unit(benchmark::kMillisecond);

/// 10,000 pushes of the shown kind, a frame after each 100; the memory they leave.
void BM_TenThousandPushes(benchmark::State& state) {
    // Registered with a single iteration, so the counters set inside the loop describe that one
    // pass. The measured time also covers opening and resetting the screen, while the two memory
    // figures cover only the pushes and their frames.
    for (auto _ : state) {
        ChatUI* screen = openScreen();
        screen->SetDataChat(chatOf(0), {});
        engine::Engine::frame(kFrameMicros);
        // Read after the empty load and its frame, so the screen's own memory is part of the
        // baseline. The field holds the bytes the allocator has in use, so what the pushes
        // allocate and free again leaves no trace here, though it does count in "allocations".
        const std::size_t heapBefore = mallinfo2().uordblks;
        const testing_support::AllocationScope counted;
        for (int i = 0; i < 10'000; ++i) {
            screen->SetRecordMess(sampleMessage(i), 0, 200);
            // Fires at i = 99, 199 and on to 9,999, which makes 100 frames, each following a batch
            // of 100 pushes.
            if (i % 100 == 99) engine::Engine::frame(kFrameMicros);
        }
        engine::Engine::frame(kFrameMicros);
        state.counters["allocations"] = static_cast<double>(counted.count());
        state.counters["heap_MiB"] =
            static_cast<double>(mallinfo2().uordblks - heapBefore) / (1024.0 * 1024.0);
        engine::Engine::reset();
    }
}
BENCHMARK(BM_TenThousandPushes)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The text rules of a row over 10,000 messages.
void BM_TextRulesOfTenThousand(benchmark::State& state) {
    // Built once outside the loop, so that only the text rules are timed.
    std::vector<std::string> texts;
    for (int i = 0; i < 10'000; ++i) texts.push_back(sampleText(i));
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& text : texts) {
            // A result of zero or more marks a sticker, and such a text skips the other two rules.
            if (ChatText::CheckStickerMess(text) >= 0) continue;
            total += ChatText::characterCountWithoutEmoji(text);
            total += ChatText::displayMarkup(text).size();
        }
        // Uses the sum, so the compiler cannot drop the calls that produced it.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_TextRulesOfTenThousand)->Unit(benchmark::kMillisecond);

// Goes through openScreen for the reset, content, sprites and player; its chat screen stays in the
// engine beside this one.
GuildUI* openAlliance() {
    openScreen();
    guild_templates::registerTemplates();
    GuildUI* screen =
        engine::Instantiate(std::string("Other/") + GuildUI::kTemplate)->getComponent<GuildUI>();
    engine::Engine::frame(kFrameMicros);
    screen->ShowBoxGuildInfo();
    return screen;
}

std::vector<M_LogGuild> logLinesOf(int count) {
    std::vector<M_LogGuild> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({"LOG_JOIN", 1'700'000'000 + 2 * i, {"P" + std::to_string(i % 7)}});
    return lines;
}

/// The alliance chat load: messages and as many log lines merged by time, to a stable layout.
void BM_AllianceChatLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    GuildUI* screen = openAlliance();
    const std::vector<M_LogGuild> lines = logLinesOf(count);
    for (auto _ : state) {
        state.PauseTiming();
        // Moved into the screen on each pass and so rebuilt untimed, while the log lines are
        // passed unmoved and reused.
        std::vector<M_MessageChat> messages;
        for (int i = 0; i < count; ++i) messages.push_back(sampleMessage(2 * i));
        state.ResumeTiming();
        screen->LoadUIChat(lines, std::move(messages));
        engine::Engine::frame(kFrameMicros);
        engine::Engine::frame(kFrameMicros);
    }
    // Worked out from the input, not read from the screen: 500 messages and 500 log lines make
    // 1,000.
    state.counters["rows"] = 2.0 * count;
    engine::Engine::reset();
}
BENCHMARK(BM_AllianceChatLoad)->Arg(500)->Arg(5'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
