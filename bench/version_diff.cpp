// The content mirror's version-list diff: what to delete and what to download, for a host
// list of N records against a local list where a tenth changed, a twentieth is new on the
// host, a twentieth is gone from it, and a run cut short left records for a fiftieth.

#include <benchmark/benchmark.h>

#include "connection/ContentMirror.h"
#include "platform/core/Log.h"

namespace {

struct Lists {
    FileList local, host, records;
};

Lists makeLists(int count) {
    Lists lists;
    for (int i = 0; i < count; ++i) {
        M_FileV2 file{
            "Text/Folder" + std::to_string(i % 40) + "/file" + std::to_string(i) + ".json",
            1000 + i, 1703577600000 + i};
        if (i % 20 != 19) lists.local.push_back(file);  // a twentieth is new on the host
        if (i % 10 == 0) file.date += 1;                // a tenth changed
        lists.host.push_back(file);
        if (i % 50 == 0) lists.records.push_back(file);
    }
    for (int i = 0; i < count / 20; ++i) {
        lists.local.push_back({"Old/stale" + std::to_string(i) + ".json", 10, 1});
    }
    return lists;
}

void BM_VersionDiff(benchmark::State& state) {
    engine::log::setEngineEnabled(false);
    const Lists lists = makeLists(static_cast<int>(state.range(0)));
    const std::optional<FileList> local = lists.local, records = lists.records;
    for (auto _ : state) {
        auto doomed = ContentMirror::deleteList(local, lists.host, records);
        auto download =
            ContentMirror::GetListDownloadFile(local, lists.host, std::nullopt, records);
        benchmark::DoNotOptimize(doomed);
        benchmark::DoNotOptimize(download);
    }
    engine::log::setEngineEnabled(true);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VersionDiff)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
