// The connection's per-frame cost with nothing arriving: the managers' Updates (reachability
// reading, the main client's event pump, the overlay canvas check) and the keep-alive loop;
// and the dispatch of one extension reply to its registered handler.

#include <benchmark/benchmark.h>

#include "connection/GameHandleExtension.h"
#include "connection/LoadingManager.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/GameClient.h"
#include "platform/net/NetServices.h"
#include "shell/GameManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;

// Both benchmarks start here, from a reset engine, so neither depends on what the other left in
// it. The managers it adds live until the next Engine::reset.
void buildManagers() {
    engine::Engine::reset();
    engine::registerNetFrameServices();
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    engine::GameObject::create("LoadingManager")->addComponent<LoadingManager>();
    engine::GameObject::create("SmartFoxConnection")->addComponent<SmartFoxConnection>();
    engine::GameObject::create("ServersManager")->addComponent<ServersManager>();
    engine::Engine::frame(kFrameMicros);  // Start and first-use buffers
    engine::Engine::frame(kFrameMicros);
}

// Call it straight after the measured loop, while the scope holds only the loop's allocations and
// the iteration count is final: 200 allocations over 1,000 frames give 0.2.
void reportAllocations(benchmark::State& state,
                       const testing_support::AllocationScope& allocations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}

void BM_ConnectionFrameIdle(benchmark::State& state) {
    buildManagers();
    // Arg 1: a main client registered but not connected, pumped every frame.
    if (state.range(0) == 1)
        SmartFoxConnection::setServerConn(ServersManager::zoneActive,
                                          std::make_shared<engine::GameClient>());
    // Runs once more after the client is registered, so that its first pump falls outside the
    // count.
    engine::Engine::frame(kFrameMicros);
    const testing_support::AllocationScope allocations;
    for (auto _ : state) engine::Engine::frame(kFrameMicros);
    reportAllocations(state, allocations);
    // The client was registered through a static call, so it is removed explicitly; otherwise it
    // could still be there in a later run meant to have none.
    SmartFoxConnection::clearRegistries();
    engine::Engine::reset();
}
BENCHMARK(BM_ConnectionFrameIdle)->Arg(0)->Arg(1);

// Kept at namespace level because the handler is a plain function and can capture nothing. It is
// not set back between runs, so it serves as a visible effect, not as a per-run count.
int handled = 0;
void countReply(const engine::ParamObject&) {
    ++handled;
}

void BM_ReplyDispatch(benchmark::State& state) {
    buildManagers();
    GameHandleExtension::registerHandler(ResponseHandler::MailHandle, &countReply);
    // Built once and reused, so the loop times the dispatch alone and not the making of a reply.
    engine::GameEvent reply;
    reply.type = engine::GameEventType::ExtensionResponse;
    reply.cmd = "mail";
    reply.params.putInt("cmdid", 40008);
    // Fetched after buildManagers has added the component, and used only before the reset below.
    // Calling it directly leaves the frame loop and its event pump out of the measurement.
    SmartFoxConnection* connection = SmartFoxConnection::Instance;
    const testing_support::AllocationScope allocations;
    for (auto _ : state) connection->OnExtensionResponse(reply);
    state.counters["allocs_per_reply"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(handled);
    // Removes the counting handler, so that a later run does not find it registered.
    GameHandleExtension::clearHandlers();
    engine::Engine::reset();
}
BENCHMARK(BM_ReplyDispatch);

}  // namespace

BENCHMARK_MAIN();
