// The arena record download's answer: a 2 MB recording read from its JSON text, checked
// (text "data" and "battleID", a plain file name) and stored as the replay file. The check
// runs on the main thread; the file is written on a worker, as the record row does.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <future>
#include <string>

#include "data/CacheManager.h"
#include "modes/arena/ItemArenaRecord.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "platform/storage/DataFolder.h"

namespace {

constexpr std::size_t kRecordingBytes = 2u << 20;

/// A download answer whose "data" is a recording-like JSON text of about 2 MB.
std::string downloadAnswer() {
    std::string recording = R"({"queueTT":[0,1,2],"MovePuzzle_Fighting":[)";
    while (recording.size() < kRecordingBytes)
        recording += R"("{\"cmdid\":23001,\"ec\":0,\"move_list\":[{\"turn\":1}]}",)";
    recording += R"(""],"InitPackage":"{}"})";
    engine::ParamObject answer;
    answer.putText("battleID", "bench-battle-1");
    answer.putText("data", recording);
    return answer.toJson();
}

void BM_ArenaRecordParseAndCheck(benchmark::State& state) {
    const std::string body = downloadAnswer();
    for (auto _ : state) {
        auto recording = ItemArenaRecord::parseRecording(body);
        benchmark::DoNotOptimize(recording);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ArenaRecordParseAndCheck)->Unit(benchmark::kMillisecond);

void BM_ArenaRecordParseCheckAndStore(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "bench_arena_records";
    std::filesystem::create_directories(folder);
    engine::storage::setDataFolder(folder);
    const std::string body = downloadAnswer();
    for (auto _ : state) {
        auto recording = ItemArenaRecord::parseRecording(body);
        std::future<bool> written = std::async(
            std::launch::async, [data = std::move(recording->data), name = recording->battleId] {
                return CacheManager::CreateFileArenaRecord(data, ItemArenaRecord::kReplayFolder,
                                                           name, false);
            });
        benchmark::DoNotOptimize(written.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    engine::storage::setDataFolder({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ArenaRecordParseCheckAndStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
