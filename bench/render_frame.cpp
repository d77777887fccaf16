// Headless drawing cost: a screen shaped like a busy menu (background, header with icons and
// counters, a grid of labelled buttons, a masked list) over a world of sprites and skeletons
// seen by a camera, drawn offscreen at 1280 x 720 with the software renderer. Reports frames
// per second and heap allocations per frame once warm: for frames in which nothing changed
// (nothing is drawn) and for frames in which one counter changed (the whole screen is drawn).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;

engine::RectTransform* place(engine::Transform* parent, float x, float y, float w, float h) {
    auto* rect = static_cast<engine::RectTransform*>(
        engine::GameObject::create<engine::RectTransform>("Node")->transform());
    rect->setParent(parent, false);
    rect->setAnchors({0, 0}, {0, 0});
    rect->setPivot({0, 0});
    rect->setSizeDelta({w, h});
    rect->setAnchoredPosition({x, y});
    return rect;
}

void labelled(engine::Transform* parent, float x, float y, float w, float h,
              const std::string& sprite, const std::string& text) {
    engine::RectTransform* button = place(parent, x, y, w, h);
    button->gameObject()->addComponent<engine::Image>()->setSprite(sprite);
    auto* label = place(button, 4, 4, w - 8, h - 8)->gameObject()->addComponent<engine::Text>();
    label->setFontSize(16);
    label->setAlignment(engine::TextAnchor::LowerCenter);
    label->setText(text);
}

engine::Text* buildMenuScreen() {
    auto* root = engine::GameObject::create<engine::RectTransform>("Canvas");
    root->addComponent<engine::Canvas>();
    engine::Transform* canvas = root->transform();
    place(canvas, 0, 0, 1280, 720)
        ->gameObject()
        ->addComponent<engine::Image>()
        ->setSprite("Backgrounds/home");
    for (int i = 0; i < 6; ++i) {
        labelled(canvas, 20.0f + 200.0f * static_cast<float>(i), 660, 180, 50,
                 "Icons/currency" + std::to_string(i),
                 "<color=#FFD700>" + std::to_string(1000 * (i + 1)) + "</color> <b>+</b>");
    }
    for (int i = 0; i < 40; ++i) {
        labelled(canvas, 20.0f + 100.0f * static_cast<float>(i % 8),
                 150.0f + 100.0f * static_cast<float>(i / 8), 90, 90,
                 "Icons/feature" + std::to_string(i), "Feature " + std::to_string(i));
    }
    engine::RectTransform* list = place(canvas, 860, 20, 400, 600);
    list->gameObject()->addComponent<engine::Mask>();
    for (int i = 0; i < 30; ++i) {
        labelled(list, 0, 600.0f - 60.0f * static_cast<float>(i + 1), 400, 56, "Rows/row",
                 "Row " + std::to_string(i) + ": a line of quest text");
    }
    auto* counter = place(canvas, 20, 20, 200, 40)->gameObject()->addComponent<engine::Text>();
    counter->setFontSize(20);
    counter->setText("0");
    return counter;
}

void buildWorld() {
    auto* eye = engine::GameObject::create("Main Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->transform()->setPosition({0, 0, -10});
    eye->addComponent<engine::Camera>();
    for (int i = 0; i < 20; ++i) {
        auto* object = engine::GameObject::create("Tile");
        object->transform()->setPosition({-8.0f + 0.8f * static_cast<float>(i), -3.5f, 0});
        auto* sprite = object->addComponent<engine::SpriteRenderer>();
        sprite->setSprite("Board/tile" + std::to_string(i % 4));
        sprite->setSortingOrder(i % 3);
    }
    auto data = std::make_shared<engine::SkeletonDataDef>();
    data->name = "fighter";
    data->animations.push_back({.name = "idle", .length = 60, .loop = true, .events = {}});
    for (int i = 0; i < 5; ++i) {
        auto* object = engine::GameObject::create("Fighter" + std::to_string(i));
        object->transform()->setPosition({-6.0f + 3.0f * static_cast<float>(i), -1.5f, 0});
        auto* skeleton = object->addComponent<engine::SkeletonAnimation>();
        skeleton->setSkeletonData(data);
        skeleton->setAnimation(0, "idle", true);
    }
}

/// `change` runs before each frame; the frame's engine step and draw are measured.
template <class Change>
void drawFrames(benchmark::State& state, Change change) {
    engine::Engine::reset();
    auto renderer = engine::render::Renderer::create({.width = 1280, .height = 720});
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    buildWorld();
    engine::Text* counter = buildMenuScreen();
    engine::Engine::frame(kFrameMicros);
    renderer->draw();  // warm: every glyph, label and sprite seen once
    std::int64_t frameAllocations = 0, drawAllocations = 0, frame = 0;
    const std::int64_t drawnBefore = renderer->drawnFrames();
    for (auto _ : state) {
        change(*counter, frame++);
        const testing_support::AllocationScope frameScope;
        engine::Engine::frame(kFrameMicros);
        const testing_support::AllocationScope drawScope;
        renderer->draw();
        drawAllocations += drawScope.count();
        frameAllocations += frameScope.count();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The whole frame (engine and draw) and the draw alone.
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(frameAllocations),
                                                            benchmark::Counter::kAvgIterations);
    state.counters["draw_allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(drawAllocations), benchmark::Counter::kAvgIterations);
    state.counters["drawn_share"] =
        static_cast<double>(renderer->drawnFrames() - drawnBefore) /
        static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    renderer.reset();
    engine::Engine::reset();
}

void BM_DrawMenuScreen(benchmark::State& state) {
    drawFrames(state, [](engine::Text&, std::int64_t) {});
}
BENCHMARK(BM_DrawMenuScreen)->Unit(benchmark::kMillisecond);

// Two texts of one glyph count, so the counter's layout stays and only its picture changes.
void BM_DrawMenuScreenCounterChanged(benchmark::State& state) {
    drawFrames(state, [](engine::Text& counter, std::int64_t frame) {
        counter.setText((frame & 1) ? "1" : "2");
    });
}
BENCHMARK(BM_DrawMenuScreenCounterChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
