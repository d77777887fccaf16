// Game-server frames: encoding a typical reply and reassembling a stream of them, the work
// the socket step does for every frame the server sends.
#include <benchmark/benchmark.h>

#include "platform/net/ParamObject.h"
#include "platform/net/WireProtocol.h"

namespace wire = engine::wire;

namespace {

wire::ExtensionResponse typicalReply() {
    engine::ParamObject params;
    params.putInt("cmdid", 16001);
    params.putShort("ec", 0);
    params.putText("name", "Aurelia");
    params.putIntArray("stats", std::vector<std::int32_t>(24, 1234));
    wire::ExtensionResponse reply{"hero", wire::kNoRoom, {}};
    params.writeBinary(reply.params);
    return reply;
}

void BM_EncodeReply(benchmark::State& state) {
    const wire::Message reply = typicalReply();
    wire::Bytes out;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(wire::encode(reply, out));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_EncodeReply);

void BM_ReassembleStream(benchmark::State& state) {
    wire::Bytes stream;
    for (int i = 0; i < 64; ++i) wire::encode(typicalReply(), stream);
    const std::size_t chunk = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        wire::FrameReader reader;
        int frames = 0;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            reader.feed(std::span(stream).subspan(at, std::min(chunk, stream.size() - at)));
            while (auto message = reader.next()) ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ReassembleStream)->Arg(1460)->Arg(16384);

}  // namespace

BENCHMARK_MAIN();
