// Battle effect costs per frame: a multi-hit volley of 20 bullets that explode and break into
// fragments at five targets (each fragment exploding too), and a burst of 200 event candies.
// Each is measured on its spawn frame and on the frames after it, with the template instances
// made per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/C_Bullet.h"
#include "battle/C_CandyEF.h"
#include "battle/C_HeroStandIn.h"
#include "battle/C_LibSkill.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "shell/GameManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kVolleyRounds = 4;  // four shots at five targets: 20 bullets
constexpr int kCandies = 200;

long long& instancesMade() {
    static long long made = 0;
    return made;
}

void addTemplate(const std::string& path, void (*fill)(engine::GameObject&)) {
    engine::Templates::add(path, [path, fill](const engine::Template&) {
        ++instancesMade();
        engine::GameObject* object = engine::GameObject::create(path);
        fill(*object);
        return object;
    });
}

struct Field {
    engine::GameObject* shooter = nullptr;
    C_LibSkill::Fighters targets;
};

/// A fresh engine at normal battle speed, a shooter and five target fighters, and the
/// templates: explosion, fragment (which explodes) and the breaking bullet.
Field setUpField() {
    engine::Engine::reset();
    engine::GameObject::create("GameManager")->addComponent<GameManager>()->myTimeScale = 1.75f;
    addTemplate("Bench/Boom", [](engine::GameObject&) {});
    addTemplate("Bench/Fragment", [](engine::GameObject& object) {
        auto* bullet = object.addComponent<C_Bullet>();
        bullet->speed = 20;
        bullet->isExplosion = true;
        bullet->Explosion = "Bench/Boom";
    });
    addTemplate("Bench/Bullet", [](engine::GameObject& object) {
        auto* bullet = object.addComponent<C_Bullet>();
        bullet->speed = 20;
        bullet->isParabol = true;
        bullet->isChangeAngle = true;
        bullet->isExplosion = true;
        bullet->Explosion = "Bench/Boom";
        bullet->isBreak = true;
        bullet->fragment = "Bench/Fragment";
        bullet->isHit = true;
    });
    addTemplate("Bench/Candy", [](engine::GameObject& object) {
        auto* candy = object.addComponent<C_CandyEF>();
        engine::GameObject* picture = engine::GameObject::create("img");
        picture->transform()->setParent(object.transform(), false);
        candy->img = picture;
    });
    Field field;
    field.shooter = engine::GameObject::create("shooter");
    field.shooter->transform()->setPosition({-4, 0, 0});
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* body = engine::GameObject::create("target");
        body->transform()->setPosition({4.0f + static_cast<float>(i % 2), 1.2f * (i - 2), 0});
        auto* view = body->addComponent<C_HeroStandIn>();
        view->record.team = 1;
        field.targets.push_back(view);
    }
    return field;
}

void fireVolley(const Field& field) {
    for (int round = 0; round < kVolleyRounds; ++round)
        C_LibSkill::Shoot("Bench/Bullet", field.shooter->transform(), field.targets, true);
}

void burstCandies(const Field& field) {
    const engine::Template* candy = engine::Templates::find("Bench/Candy");
    for (int i = 0; i < kCandies; ++i) {
        engine::GameObject* made = engine::Instantiate(candy, nullptr);
        made->getComponent<C_CandyEF>()->Launch(field.targets[0].get()->transform()->position(),
                                                {0, 6, 0});
    }
}

/// The frame that makes the effects: the call that starts them and the frame after it.
void spawnFrame(benchmark::State& state, void (*start)(const Field&)) {
    long long instances = 0;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Field field = setUpField();
        const long long before = instancesMade();
        const testing_support::AllocationScope scope;
        state.ResumeTiming();
        start(field);
        engine::Engine::frame(kFrameMicros);
        state.PauseTiming();
        instances += instancesMade() - before;
        allocations += scope.count();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["instances_per_frame"] = static_cast<double>(instances) / runs;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / runs;
    engine::Engine::reset();
}

/// The frames after the spawn frame, until every effect has landed (a new round is started,
/// outside the timing, when the last one has).
void laterFrames(benchmark::State& state, void (*start)(const Field&), int framesPerRound) {
    Field field = setUpField();
    int frame = framesPerRound;
    long long instances = 0;
    for (auto _ : state) {
        if (frame == framesPerRound) {
            state.PauseTiming();
            field = setUpField();
            start(field);
            engine::Engine::frame(kFrameMicros);
            frame = 0;
            state.ResumeTiming();
        }
        const long long before = instancesMade();
        engine::Engine::frame(kFrameMicros);
        instances += instancesMade() - before;
        ++frame;
    }
    state.counters["instances_per_frame"] =
        static_cast<double>(instances) / static_cast<double>(state.iterations());
    engine::Engine::reset();
}

void BM_VolleySpawnFrame(benchmark::State& state) {
    spawnFrame(state, &fireVolley);
}
BENCHMARK(BM_VolleySpawnFrame)->Unit(benchmark::kMicrosecond);

void BM_VolleyLaterFrames(benchmark::State& state) {
    laterFrames(state, &fireVolley, 90);  // 1.5 s: flights, fragments and explosions
}
BENCHMARK(BM_VolleyLaterFrames)->Unit(benchmark::kMicrosecond);

void BM_CandyBurstSpawnFrame(benchmark::State& state) {
    spawnFrame(state, &burstCandies);
}
BENCHMARK(BM_CandyBurstSpawnFrame)->Unit(benchmark::kMicrosecond);

void BM_CandyBurstLaterFrames(benchmark::State& state) {
    laterFrames(state, &burstCandies, 180);  // 3 s: burst, hang and flight to the counter
}
BENCHMARK(BM_CandyBurstLaterFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
