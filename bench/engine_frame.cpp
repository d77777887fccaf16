// Engine frame costs: an idle frame over many behaviours in a tree (the steady state of a
// screen), and a frame that instantiates and destroys a small template (list rows, effects).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;

class Ticker : public engine::Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

// Objects in groups of eight under one parent, each with a ticker.
void buildTree(int behaviours) {
    engine::GameObject* parent = nullptr;
    for (int i = 0; i < behaviours; ++i) {
        engine::GameObject* object = engine::GameObject::create("Node");
        object->addComponent<Ticker>();
        if (i % 8 == 0) {
            parent = object;
        } else {
            object->transform()->setParent(parent->transform(), false);
        }
    }
}

void BM_IdleFrame(benchmark::State& state) {
    engine::Engine::reset();
    buildTree(static_cast<int>(state.range(0)));
    engine::Engine::frame(kFrameMicros);
    for (auto _ : state) engine::Engine::frame(kFrameMicros);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Engine::reset();
}
BENCHMARK(BM_IdleFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_InstantiateAndDestroyRow(benchmark::State& state) {
    engine::Engine::reset();
    engine::Templates::add("Prefabs/Row", [](const engine::Template&) {
        engine::GameObject* root = engine::GameObject::create("Row");
        root->addComponent<Ticker>();
        for (int i = 0; i < 9; ++i) {
            engine::GameObject* cell = engine::GameObject::create("Cell");
            cell->addComponent<Ticker>();
            cell->transform()->setParent(root->transform(), false);
        }
        return root;
    });
    const engine::Template* row = engine::Templates::find("Prefabs/Row");
    engine::GameObject* list = engine::GameObject::create("List");
    for (auto _ : state) {
        engine::GameObject* made = engine::Instantiate(row, list->transform());
        engine::Destroy(made);
        engine::Engine::frame(kFrameMicros);
    }
    engine::Engine::reset();
}
BENCHMARK(BM_InstantiateAndDestroyRow);

}  // namespace

BENCHMARK_MAIN();
