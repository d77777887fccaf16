// Red-dot badges: 200 notice changes against a tree of 100 badges (10 groups of 9 leaves
// under one root), every node with a badge on screen. Each change lights or clears a leaf,
// which propagates to its group and the root; the badges of every node that changed are
// set in one scan of the tagged objects. Reported: changes per second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "shell/C_Node.h"
#include "shell/NotiManager.h"

namespace {

constexpr int kGroups = 10;
constexpr int kLeavesPerGroup = 9;
constexpr int kChanges = 200;

std::string groupId(int g) {
    return "root#group_" + std::to_string(g);
}
std::string leafId(int g, int l) {
    return groupId(g) + "#item_" + std::to_string(l);
}

void addBadge(const std::string& id, const std::string& parent) {
    engine::GameObject::create("Badge")->addComponent<C_Node>()->Init(id, parent, false);
}

void BM_BadgeChanges(benchmark::State& state) {
    engine::Engine::reset();
    auto* badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
    badges->UpdateTree("root", "");
    for (int g = 0; g < kGroups; ++g) {
        addBadge(groupId(g), "root");
        for (int l = 0; l < kLeavesPerGroup; ++l) addBadge(leafId(g, l), groupId(g));
    }
    // The changes: each leaf in turn on, then off again, spread over the groups.
    std::vector<std::vector<std::string>> changes;
    std::vector<bool> states;
    for (int c = 0; c < kChanges; ++c) {
        const int leaf = (c / 2) % (kGroups * kLeavesPerGroup);
        changes.push_back({leafId(leaf % kGroups, leaf / kGroups)});
        states.push_back(c % 2 == 0);
    }
    for (auto _ : state) {
        for (int c = 0; c < kChanges; ++c) badges->RecNoti(states[c], changes[c]);
    }
    benchmark::DoNotOptimize(badges->isLit("root"));
    state.SetItemsProcessed(state.iterations() * kChanges);
    engine::Engine::reset();
}
BENCHMARK(BM_BadgeChanges);

}  // namespace

BENCHMARK_MAIN();
