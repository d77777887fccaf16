// The start-up table load (JSON_LOAD) over a production-size content set, against
// simdjson's raw parse of the same table bytes, the floor the loaders stand on. Reports the
// heap the loaded dictionaries keep and the process's peak resident size.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TableContentGenerator.h"
#include "data/GameManagerTables.h"
#include "platform/media/MediaContent.h"
#include "platform/storage/Files.h"
#include "support/ScopedTempFolder.h"

namespace {

const std::filesystem::path& generatedContent() {
    static testing_support::ScopedTempFolder folder;
    static const bool generated = [] {
        bench_tables::generateContent(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content",
                                      folder.path(), bench_tables::ContentSize{});
        return true;
    }();
    (void)generated;
    return folder.path();
}

std::vector<std::string> tableTexts() {
    std::vector<std::string> texts;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(generatedContent() / "Text")) {
        if (!entry.is_regular_file()) continue;
        if (auto text = engine::files::readText(entry.path())) texts.push_back(*text.value);
    }
    return texts;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_JsonLoad(benchmark::State& state) {
    engine::media::setContentFolder(generatedContent());
    double keptMegabytes = 0;
    for (auto _ : state) {
        // Reading the heap's figures consolidates and walks it: never inside the timing.
        state.PauseTiming();
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        GameManagerTables tables;
        if (!tables.JSON_LOAD()) {
            state.SkipWithError("JSON_LOAD failed");
            break;
        }
        benchmark::DoNotOptimize(tables.herosDic.size());
        state.PauseTiming();
        keptMegabytes = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        tables = {};  // freeing is not part of the load
        state.ResumeTiming();
    }
    state.counters["kept_heap_MB"] = keptMegabytes;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    engine::media::setContentFolder("content");
}
BENCHMARK(BM_JsonLoad)->Unit(benchmark::kMillisecond);

void BM_SimdjsonRawParse(benchmark::State& state) {
    std::vector<simdjson::padded_string> texts;
    std::size_t bytes = 0;
    for (const std::string& text : tableTexts()) {
        bytes += text.size();
        texts.emplace_back(text);
    }
    simdjson::dom::parser parser;
    for (auto _ : state) {
        for (const simdjson::padded_string& text : texts) {
            auto document = parser.parse(text);
            if (document.error()) state.SkipWithError("simdjson refused a table");
            benchmark::DoNotOptimize(document.value_unsafe());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["tables"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_SimdjsonRawParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
