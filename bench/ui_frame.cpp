// One engine frame over a UI tree of about 2,000 widgets: a screen-space canvas with 20 list
// panels (vertical group, height fitted to the rows), each of 20 rows (horizontal group with a
// background image, an icon, a label and a button). Measured: a frame in which nothing
// changed, a frame after one label changed (its panel re-laid out), a frame after the screen
// was resized (every panel re-laid out), and the draw-order walk alone. Pointer events are not
// part of these frames: the event system is measured on its own.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kPanels = 20;
constexpr int kRowsPerPanel = 20;

engine::RectTransform* makeRect(const std::string& name, engine::Transform* parent) {
    auto* rect = static_cast<engine::RectTransform*>(
        engine::GameObject::create<engine::RectTransform>(name)->transform());
    if (parent) rect->setParent(parent, false);
    return rect;
}

template <class T>
T* add(engine::Transform* at) {
    return at->gameObject()->addComponent<T>();
}

struct Screen {
    std::vector<engine::Text*> labels;
    int widgets = 0;
};

void makeRow(engine::RectTransform* panel, int index, Screen& screen) {
    engine::RectTransform* row = makeRect("Row", panel);
    add<engine::Image>(row)->setSprite("Sprites/row");
    auto* group = add<engine::HorizontalLayoutGroup>(row);
    group->setSpacing(8);
    group->setPadding({6, 6, 4, 4});
    group->setChildForceExpandWidth(false);
    engine::RectTransform* icon = makeRect("Icon", row);
    add<engine::Image>(icon)->setSprite("Sprites/icon");
    add<engine::LayoutElement>(icon)->setPreferredWidth(48);
    auto* label = add<engine::Text>(makeRect("Label", row));
    label->setText("Row " + std::to_string(index) + " <b>reward</b> x10");
    label->setFontSize(20);
    engine::RectTransform* buttonRect = makeRect("Claim", row);
    add<engine::Image>(buttonRect)->setSprite("Sprites/button");
    add<engine::Button>(buttonRect);
    add<engine::LayoutElement>(buttonRect)->setPreferredWidth(120);
    screen.labels.push_back(label);
    screen.widgets += 5;
}

Screen buildScreen() {
    Screen screen;
    engine::RectTransform* canvasRect = makeRect("Canvas", nullptr);
    add<engine::Canvas>(canvasRect);
    for (int p = 0; p < kPanels; ++p) {
        engine::RectTransform* panel = makeRect("Panel", canvasRect);
        panel->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});  // stretches with the screen's width
        panel->setPivot({0.5f, 1.0f});
        panel->setSizeDelta({-40.0f, 0.0f});
        panel->setAnchoredPosition({0.0f, -20.0f - 10.0f * static_cast<float>(p)});
        add<engine::Image>(panel)->setSprite("Sprites/panel");
        auto* list = add<engine::VerticalLayoutGroup>(panel);
        list->setSpacing(4);
        list->setChildForceExpandHeight(false);
        add<engine::ContentSizeFitter>(panel)->setVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        screen.widgets += 1;
        for (int r = 0; r < kRowsPerPanel; ++r) makeRow(panel, r, screen);
    }
    engine::Engine::frame(kFrameMicros);  // awake, start and the first full layout
    return screen;
}

template <class Change>
void timeFrames(benchmark::State& state, Change change) {
    engine::Engine::reset();
    engine::Canvas::setScreenSize({1920.0f, 1080.0f});
    Screen screen = buildScreen();
    engine::Engine::frame(kFrameMicros);
    std::int64_t frame = 0;
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        change(screen, frame++);
        engine::Engine::frame(kFrameMicros);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    state.counters["widgets"] = screen.widgets;
    engine::Engine::reset();
}

void BM_UiFrameNothingChanged(benchmark::State& state) {
    timeFrames(state, [](Screen&, std::int64_t) {});
}

void BM_UiFrameOneLabelChanged(benchmark::State& state) {
    const std::string texts[2] = {"Claimed <b>reward</b> x10", "Row 7 <b>reward</b> x10 and more"};
    timeFrames(state, [&](Screen& screen, std::int64_t frame) {
        screen.labels[7]->setText(texts[frame & 1]);
    });
}

void BM_UiFrameScreenResized(benchmark::State& state) {
    timeFrames(state, [](Screen&, std::int64_t frame) {
        engine::Canvas::setScreenSize({(frame & 1) ? 1920.0f : 1280.0f, 1080.0f});
    });
    engine::Canvas::setScreenSize({1920.0f, 1080.0f});
}

void BM_UiCollectVisibleGraphics(benchmark::State& state) {
    engine::Engine::reset();
    Screen screen = buildScreen();
    std::vector<engine::Graphic*> drawn;
    engine::collectVisibleGraphics(drawn);
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        engine::collectVisibleGraphics(drawn);
        benchmark::DoNotOptimize(drawn.data());
    }
    state.counters["allocs_per_walk"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    state.counters["drawn"] = static_cast<double>(drawn.size());
    engine::Engine::reset();
}

BENCHMARK(BM_UiFrameNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameOneLabelChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameScreenResized)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiCollectVisibleGraphics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
