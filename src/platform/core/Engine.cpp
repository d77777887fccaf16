#include "platform/core/Engine.h"

#include <exception>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/RoutinePhases.h"
#include "platform/core/SceneRuntime.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

struct ServiceEntry {
    Engine::ServiceId id;
    FramePhase phase;
    std::string name;
    Engine::Service run;
};

struct Services {
    std::vector<ServiceEntry> entries;  // registration order
    std::vector<ServiceEntry> added;    // registered while services run; joins afterwards
    Engine::ServiceId nextId = 1;
    int running = 0;  // removals while running leave the entry inert
    bool haveHoles = false;
};

Services& services() {
    static Services instance;
    return instance;
}

bool isServicePhase(FramePhase phase) {
    return phase == FramePhase::DrainInbound || phase == FramePhase::Animation ||
           phase == FramePhase::Audio || phase == FramePhase::LayoutAndDraw;
}

void runServices(FramePhase phase) {
    Services& s = services();
    ++s.running;
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        ServiceEntry& entry = s.entries[i];
        if (entry.phase != phase || !entry.run) continue;
        try {
            entry.run();
        } catch (const std::exception& e) {
            log::error("exception in service '", s.entries[i].name, "': ", e.what());
        } catch (...) {
            log::error("unknown exception in service '", s.entries[i].name, "'");
        }
    }
    if (--s.running > 0) return;
    if (s.haveHoles) {
        std::erase_if(s.entries, [](const ServiceEntry& entry) { return !entry.run; });
        s.haveHoles = false;
    }
    for (auto& entry : s.added) s.entries.push_back(std::move(entry));
    s.added.clear();
}

void begin(FramePhase phase) {
    Lifecycle::emitPhase(phase);
}

}  // namespace

void Engine::frame(std::int64_t realDeltaMicros) {
    ENGINE_ASSERT(Lifecycle::world().phase == FramePhase::None,
                  "Engine::frame called inside a frame");
    begin(FramePhase::AdvanceClocks);
    clock::beginFrame(realDeltaMicros);

    begin(FramePhase::DrainInbound);
    runServices(FramePhase::DrainInbound);
    MainThread::drain();

    begin(FramePhase::Start);
    Lifecycle::runStartPass();

    begin(FramePhase::Update);
    Lifecycle::runPass(Hook::Update);

    begin(FramePhase::Routines);
    routines::runUpdatePhase();

    begin(FramePhase::Animation);
    runServices(FramePhase::Animation);

    begin(FramePhase::LateUpdate);
    Lifecycle::runPass(Hook::LateUpdate);
    Lifecycle::runStartPass();

    begin(FramePhase::SlowRoutines);
    routines::runSlowPhase();

    begin(FramePhase::Audio);
    runServices(FramePhase::Audio);

    begin(FramePhase::DestroyFlush);
    routines::runEndOfFramePhase();
    Lifecycle::flush();

    begin(FramePhase::SceneLoad);
    scenes::applyPendingRequests();

    begin(FramePhase::LayoutAndDraw);
    runServices(FramePhase::LayoutAndDraw);

    Lifecycle::world().phase = FramePhase::None;
}

Engine::ServiceId Engine::addService(FramePhase phase, std::string name, Service service) {
    ENGINE_ASSERT(isServicePhase(phase), "services run only in phases 2, 6, 9 and 12");
    if (!isServicePhase(phase) || !service) return 0;
    Services& s = services();
    const ServiceId id = s.nextId++;
    (s.running > 0 ? s.added : s.entries)
        .push_back({id, phase, std::move(name), std::move(service)});
    return id;
}

void Engine::removeService(ServiceId id) {
    Services& s = services();
    std::erase_if(s.added, [id](const ServiceEntry& e) { return e.id == id; });
    for (auto& entry : s.entries) {
        if (entry.id != id) continue;
        if (s.running > 0) {
            entry.run = nullptr;  // the running loop skips it; erased once it ends
            s.haveHoles = true;
        } else {
            std::erase_if(s.entries, [id](const ServiceEntry& e) { return e.id == id; });
        }
        return;
    }
}

FramePhase Engine::currentPhase() {
    return Lifecycle::world().phase;
}

void Engine::setTraceSink(TraceSink sink) {
    Lifecycle::world().trace = std::move(sink);
}

void Engine::reset() {
    Lifecycle::world().trace = nullptr;
    Lifecycle::destroyAll();
    scenes::reset();
    Templates::reset();
    services().entries.clear();
    services().added.clear();
    MainThread::reset();
    routines::reset();
    clock::reset();
    Lifecycle::world().phase = FramePhase::None;
}

}  // namespace engine
