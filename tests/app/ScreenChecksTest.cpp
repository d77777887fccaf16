// The screen checks (scripts/check-screens) on screens drawn offscreen and described as the
// client describes them with --screen-layout: a readable screen passes; a control cut by the
// edge, two controls one over the other or a visible term key fails, naming what it found.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "ScreenLayoutFile.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "shell/UiBuild.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"

namespace {

using ui_build::at;

// The fixture lays out a small readable screen, and each test adds controls to it or leaves it
// alone. check() then steps the engine, draws a frame, writes that frame's layout to a temporary
// folder and runs the Python script over it in a shell. The tests compare the exit code, 0 for a
// pass and 1 for findings, and look for phrases in the output. Positions are control centres
// measured from the top left corner, with y negative going down.
constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};

struct CheckRun {
    int exitCode = -1;
    std::string output;
};

class ScreenChecksTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        renderer = engine::render::Renderer::create({.width = 1280, .height = 720});
        ASSERT_NE(renderer, nullptr);
        screen = ui_build::screenRoot("Screen")->transform();
        ui_build::label(screen, "Title", at(kTopLeft, {640, -40}, {400, 50}), 30)->setText("Shop");
        // A count and a stage number are values like any number, not paths or sprite names.
        ui_build::label(screen, "Count", at(kTopLeft, {640, -120}, {200, 40}), 24)->setText("2/50");
        ui_build::label(screen, "Stage", at(kTopLeft, {640, -300}, {200, 40}), 24)
            ->setText("Stage 1-3");
        // Centred at 200, 200 and sized 200 x 80, this covers x 100 to 300 and y 160 to 240. The
        // popup and overlap tests place their buttons against these bounds, so moving it changes
        // what they prove.
        ui_build::button(screen, "Buy", at(kTopLeft, {200, -200}, {200, 80}));
        ui_build::button(screen, "Close", at(kTopLeft, {1200, -60}, {80, 80}));
    }
    // The canvas size is set through a static call and outlasts the fixture, so it is put at 1920
    // x 1080 for the next test in the process.
    void TearDown() override { engine::Canvas::setScreenSize({1920, 1080}); }

    // The step must come before the draw and the draw before the layout is written, so that
    // controls added just before the call are in the description.
    CheckRun check() {
        engine.step();
        renderer->draw();
        const auto file = folder / "0001-shop.screen.json";
        EXPECT_TRUE(writeScreenLayout(*renderer, file));
        // Errors are merged into the piped output, so a Python traceback appears in the failure
        // message.
        const std::string command =
            "python3 " QUORLITH_SOURCE_DIR "/scripts/check-screens " + file.string() + " 2>&1";
        CheckRun run;
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::array<char, 512> chunk{};
        while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get()))
            run.output += chunk.data();
        // Releasing the pipe first leaves this as the one close, and its result is the only source
        // of the exit status.
        const int status = pclose(pipe.release());
        // A command that did not exit normally gives -1, which matches neither the 0 nor the 1 the
        // tests expect.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    testing_support::ScopedTempFolder folder;
    std::unique_ptr<engine::render::Renderer> renderer;
    engine::Transform* screen = nullptr;
};

TEST_F(ScreenChecksTest, AReadableScreenPasses) {
    const CheckRun run = check();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The screen count matters too: a run that read no description could also report no findings.
    EXPECT_NE(run.output.find("1 screens, 0 findings"), std::string::npos) << run.output;
}

TEST_F(ScreenChecksTest, RowsCountOnlyWhereTheirListShowsThem) {
    // A list's rows scrolled below its viewport are neither cut by the edge nor over the
    // buttons there, and the viewport, drawing nothing, still bounds them.
    engine::ScrollRect* list =
        ui_build::scrollList(screen, "List", at(kTopLeft, {900, -360}, {400, 200}));
    for (int row = 0; row < 8; ++row)
        ui_build::button(ui_build::contentOf(*list)->transform(),
                         ("Row" + std::to_string(row)).c_str(),
                         at(kTopLeft, {200, -60}, {380, 100}));
    // The list covers y 260 to 460 and this button y 560 to 640 in the same columns, where rows
    // running on past the viewport would meet it.
    ui_build::button(screen, "Below", at(kTopLeft, {900, -600}, {200, 80}));
    const CheckRun run = check();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(ScreenChecksTest, ControlsUnderAPopupAreNotComparedWithThePopups) {
    auto* popup = ui_build::screenRoot("Popup")->transform();
    ui_build::button(popup, "Dimmer", at(kTopLeft, {640, -360}, {1280, 720}));
    // Confirm covers x 120 to 320 and y 170 to 250, so it lies over Buy on the screen beneath as
    // well as over its own Dimmer, and neither may be reported.
    ui_build::button(popup, "Confirm", at(kTopLeft, {220, -210}, {200, 80}));
    const CheckRun run = check();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(ScreenChecksTest, EachFaultIsNamed) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture and get the screen as
        // their argument.
        void (*build)(engine::Transform*);
        const char* finding;
    };
    const Case cases[] = {
        {"overlapping button",
         [](engine::Transform* s) {
             // The centre 260, 220 less half of 200 x 80 gives the corner 160, 180 named in the
             // finding. It shares x 160 to 300 and y 180 to 240 with Buy.
             ui_build::button(s, "Sell", at(kTopLeft, {260, -220}, {200, 80}));
         },
         "overlap: Screen/Sell (160, 180, 200 x 80) lies over Screen/Buy"},
        {"cut by the edge",
         [](engine::Transform* s) {
             // The right edge is 1270 + 50 = 1320, 40 past the 1280 wide screen.
             ui_build::button(s, "Next", at(kTopLeft, {1270, -400}, {100, 60}));
         },
         "outside: Screen/Next"},
        {"term key",
         [](engine::Transform* s) {
             ui_build::label(s, "Index", at(kTopLeft, {640, -600}, {300, 40}), 24)
                 ->setText("LB_Index");
         },
         "raw text: Screen/Index shows \"LB_Index\", a term key"},
        {"markup not taken",
         [](engine::Transform* s) {
             engine::Text* price =
                 ui_build::label(s, "Price", at(kTopLeft, {640, -600}, {300, 40}), 24);
             // With rich text off the tags stay in the text as characters, which is what the
             // finding describes.
             price->setSupportRichText(false);
             price->setText("<color=#FFF>$99.99</color>");
         },
         "markup the text did not take"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the case builds, so children at this index and after are the ones it added.
        const int readable = screen->childCount();
        c.build(screen);
        const CheckRun run = check();
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.finding), std::string::npos) << run.output;
        // The next case starts from the readable screen again.
        int index = 0;
        for (engine::Transform* added : screen->children())
            if (index++ >= readable) added->gameObject()->setActive(false);
    }
}

}  // namespace
