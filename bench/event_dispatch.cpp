// The input step of a frame (input state, then pointer events) over a screen of 2,000
// buttons in a 50 x 40 grid on one overlay canvas, and over a board of 42 gem colliders seen
// through an orthographic camera with an overlay canvas on top. Measured: a frame without
// input, a frame with a press and one with its release on a button (one raycast each), a frame
// of a finger moving over the grid (hover changes, a raycast each), and a tap on a gem.
// Allocations per iteration are reported beside the times.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr float kCell = 30.0f;  // pixels; the grid covers 1500 x 1200 around the screen centre

engine::RectTransform* makeRect(const std::string& name, engine::Transform* parent) {
    auto* rect = static_cast<engine::RectTransform*>(
        engine::GameObject::create<engine::RectTransform>(name)->transform());
    if (parent) rect->setParent(parent, false);
    return rect;
}

engine::RectTransform* makeOverlayCanvas() {
    engine::RectTransform* canvas = makeRect("Canvas", nullptr);
    canvas->gameObject()->addComponent<engine::Canvas>();
    canvas->gameObject()->addComponent<engine::GraphicRaycaster>();
    return canvas;
}

void startEngine() {
    engine::Engine::reset();
    engine::Input::reset();
    engine::registerInputFrameService();
    engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
}

engine::Vec2 cellCentre(int column, int row) {
    return {960.0f + (static_cast<float>(column) - kColumns * 0.5f + 0.5f) * kCell,
            540.0f + (static_cast<float>(row) - kRows * 0.5f + 0.5f) * kCell};
}

void buildGrid() {
    startEngine();
    engine::RectTransform* canvas = makeOverlayCanvas();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            engine::RectTransform* cell = makeRect("Cell", canvas);
            cell->setSizeDelta({kCell - 2.0f, kCell - 2.0f});
            const engine::Vec2 centre = cellCentre(column, row);
            cell->setAnchoredPosition({centre.x - 960.0f, centre.y - 540.0f});
            cell->gameObject()->addComponent<engine::Image>();
            cell->gameObject()->addComponent<engine::Button>();
        }
    }
    engine::Engine::frame(kFrameMicros);  // canvases take the screen size
}

void reportAllocations(benchmark::State& state,
                       const testing_support::AllocationScope& allocations) {
    state.counters["allocs/iter"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}

void BM_FrameWithoutInput(benchmark::State& state) {
    buildGrid();
    engine::Engine::frame(kFrameMicros);
    const testing_support::AllocationScope allocations;
    for (auto _ : state) engine::Engine::frame(kFrameMicros);
    reportAllocations(state, allocations);
    engine::Engine::reset();
}
BENCHMARK(BM_FrameWithoutInput);

void BM_TapOnGridButton(benchmark::State& state) {
    buildGrid();
    const engine::Vec2 at = cellCentre(kColumns / 2, kRows / 2);
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        engine::Input::pushTouchDown(0, at);
        engine::Engine::frame(kFrameMicros);
        engine::Input::pushTouchUp(0, at);
        engine::Engine::frame(kFrameMicros);
    }
    reportAllocations(state, allocations);
    engine::Engine::reset();
}
BENCHMARK(BM_TapOnGridButton);

void BM_FingerMovingOverGrid(benchmark::State& state) {
    buildGrid();
    engine::Input::pushTouchDown(0, cellCentre(0, kRows / 2));
    engine::Engine::frame(kFrameMicros);
    int column = 0;
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        column = (column + 1) % kColumns;
        engine::Input::pushTouchMove(0, cellCentre(column, kRows / 2));
        engine::Engine::frame(kFrameMicros);
    }
    reportAllocations(state, allocations);
    engine::Engine::reset();
}
BENCHMARK(BM_FingerMovingOverGrid);

void BM_TapOnBoardGem(benchmark::State& state) {
    startEngine();
    engine::GameObject* eye = engine::GameObject::create("Main Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->transform()->setPosition({0.0f, 0.0f, -10.0f});
    eye->addComponent<engine::Camera>();
    eye->addComponent<engine::Physics2DRaycaster>();
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 6; ++y) {
            engine::GameObject* gem = engine::GameObject::create("Dot");
            gem->transform()->setPosition(
                {static_cast<float>(y) - 2.5f, static_cast<float>(x) - 3.0f, 0.0f});
            gem->addComponent<engine::BoxCollider2D>();
        }
    }
    makeOverlayCanvas();  // a HUD canvas with nothing under the board
    engine::Engine::frame(kFrameMicros);
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        engine::Input::pushTouchDown(0, {960.0f, 540.0f});
        engine::Engine::frame(kFrameMicros);
        engine::Input::pushTouchUp(0, {960.0f, 540.0f});
        engine::Engine::frame(kFrameMicros);
    }
    reportAllocations(state, allocations);
    engine::Engine::reset();
}
BENCHMARK(BM_TapOnBoardGem);

}  // namespace

BENCHMARK_MAIN();
