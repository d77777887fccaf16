// The UI kit as the home scene carries it: the frame-rate limit, the battle canvas finding its
// camera, the town's press pop, and the header popups' entrance and title outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HomeSceneFixture.h"
#include "battle/BattleStartup.h"
#include "battle/CanvasFx.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardStartup.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/FrameRate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "shell/C_ImageButton.h"
#include "shell/GUIAnim.h"
#include "shell/GUIAnimation.h"
#include "shell/ShellStartup.h"
#include "shell/TextImage.h"
#include "shell/addShadowOutline.h"
#include "support/LogCapture.h"

namespace {

class HomeSceneKitTest : public shell_test::HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        engine::FrameRate::reset();
    }
    void TearDown() override {
        engine::FrameRate::reset();
        HomeSceneFixture::TearDown();
    }

    static engine::GameObject* find(engine::GameObject& root, const char* path) {
        engine::Transform* found = root.transform()->find(path);
        return found ? found->gameObject() : nullptr;
    }
    static float scaleX(const engine::GameObject& object) {
        return object.transform()->localScale().x;
    }
    static float panelAlpha(const engine::GameObject& popup) {
        return popup.getComponent<engine::Image>()->color().a;
    }
};

TEST_F(HomeSceneKitTest, TheHomeSceneAsksTheFrontEndForSixtyFramesASecond) {
    ASSERT_EQ(engine::FrameRate::target(), engine::FrameRate::kFrontEndRate);
    buildHome();
    EXPECT_EQ(engine::FrameRate::target(), 60);
    EXPECT_EQ(engine::FrameRate::vSyncCount(), 0);
    // Whoever changes the rate later, the limiter puts it back the next frame.
    engine::FrameRate::setTarget(30);
    engine.step();
    EXPECT_EQ(engine::FrameRate::target(), 60);
}

TEST_F(HomeSceneKitTest, TheBattleCanvasTakesTheBattleCameraOnceTheBattleShows) {
    buildHome();
    engine::GameObject* battle = UiManager::instance->FightingP2.get();
    ASSERT_NE(battle, nullptr);
    auto* canvas = battle->getComponent<engine::Canvas>();
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    battle->setActive(true);
    engine.step(2);
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(canvas->worldCamera(), engine::Camera::main());
    EXPECT_EQ(canvas->worldCamera()->gameObject()->name(), "BattleCamera");
}

TEST_F(HomeSceneKitTest, EveryTownPlaceIsShapedByItsPictureAndDipsWhenPressed) {
    buildHome();
    engine::GameObject& town = *UiManager::instance->HomeScene.get();
    const char* places[] = {"BtnTavern",      "BtnShop",       "BtnBlessing",
                            "BtnHeroCircle",  "BtnBlacksmith", "Cottage/BtnZirari",
                            "BtnSageAcademy", "BtnAlliance",   "BtnCelestial"};
    for (const char* path : places) {
        engine::GameObject* place = find(town, path);
        ASSERT_NE(place, nullptr) << path;
        const auto* pop = place->getComponent<GUIAnimation>();
        ASSERT_NE(pop, nullptr) << path;
        EXPECT_EQ(pop->loadType, LoadType::OnButtonClick) << path;
        EXPECT_TRUE(pop->Scale->enable) << path;
        ASSERT_NE(place->getComponent<C_ImageButton>(), nullptr) << path;
        EXPECT_FLOAT_EQ(place->getComponent<engine::Image>()->alphaHitTestMinimumThreshold(), 0.5f)
            << path;
    }
    // The blacksmith hub is a panel of this scene, so its press opens nothing missing here.
    engine::GameObject* smith = find(town, "BtnBlacksmith");
    engine::log::setMinimumLevel(engine::LogLevel::Info);
    testing_support::ScopedLogCapture log;
    smith->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_TRUE(log.contains("OnClick: BtnBlacksmith"));
    const auto* pop = smith->getComponent<GUIAnimation>();
    EXPECT_TRUE(pop->isAnim);
    EXPECT_NEAR(scaleX(*smith), 0.92f, 0.02f);
    engine.step();
    EXPECT_LT(scaleX(*smith), 1.0f);
    engine.runFor(0.3);
    EXPECT_FLOAT_EQ(scaleX(*smith), 1.0f);
    EXPECT_FALSE(pop->isAnim);
    // It stays for the next press.
    smith->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_NEAR(scaleX(*smith), 0.92f, 0.02f);
    engine.runFor(0.3);
    EXPECT_FLOAT_EQ(scaleX(*smith), 1.0f);
}

TEST_F(HomeSceneKitTest, AHeaderPopupFadesInOnEveryShowingAndItsTitleGetsAFourWayShadow) {
    buildHome();
    engine::GameObject* popup = header().AFKPopUp.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getComponent<GUIAnim>(), nullptr);
    const float ownAlpha = panelAlpha(*popup);
    testing_support::ScopedLogCapture log;
    for (int showing = 0; showing < 2; ++showing) {
        popup->setActive(true);
        EXPECT_LT(panelAlpha(*popup), ownAlpha * 0.5f) << showing;
        EXPECT_EQ(scaleX(*popup), 1.0f) << showing;
        engine.runFor(0.3);
        EXPECT_EQ(panelAlpha(*popup), ownAlpha) << showing;
        EXPECT_NE(popup->getComponent<GUIAnim>(), nullptr) << "it stays for the next showing";
        popup->setActive(false);
        engine.step();
    }
    EXPECT_EQ(log.count(engine::LogLevel::Warn), 0)
        << (log.lines().empty() ? "" : log.lines().front().message);
    engine::GameObject* title = find(*popup, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getComponent<addShadowOutline>(), nullptr) << "a one-shot step";
    std::vector<engine::Shadow*> shadows;
    title->getComponents(shadows);
    ASSERT_EQ(shadows.size(), 4u);
    for (const engine::Shadow* shadow : shadows)
        EXPECT_EQ(shadow->effectColor(), addShadowOutline::kShadowColor);
    const auto* text = title->getComponent<engine::Text>();
    EXPECT_TRUE(text->resizeTextForBestFit());
    EXPECT_EQ(text->resizeTextMaxSize(), 30);
    EXPECT_EQ(text->resizeTextMinSize(), addShadowOutline::kBestFitMinSize);
}

TEST_F(HomeSceneKitTest, AHeaderPopupReopenedDuringItsEntranceEndsAtItsOwnLook) {
    buildHome();
    engine::GameObject* popup = header().UIXmas.get();
    ASSERT_NE(popup, nullptr);
    const float ownAlpha = panelAlpha(*popup);
    const engine::Vec3 place = popup->transform()->position();
    popup->setActive(true);
    engine.step(4);  // part way in
    ASSERT_LT(panelAlpha(*popup), ownAlpha);
    popup->setActive(false);
    popup->setActive(true);
    engine.runFor(0.5);
    EXPECT_EQ(panelAlpha(*popup), ownAlpha);
    EXPECT_EQ(popup->transform()->position(), place);
    EXPECT_EQ(scaleX(*popup), 1.0f);
}

TEST_F(HomeSceneKitTest, ABigMoveOnTheBattleBoardShowsAPraiseWordThatPopsAtTheBoardSpeed) {
    registerShellScenes();
    registerBattleFeatures();  // the battle view's templates, as the client's start-up lists
    registerBoardFeatures();
    buildHome();
    UiManager::instance->FightingP2.get()->setActive(true);
    engine.step();
    auto* board = PuzzleGamePlay::BoardPuzzleController::Instance;
    ASSERT_NE(board, nullptr);
    board->MainBoard->setActive(true);  // as a fight's laid-out board is
    board->InstantieText({0.0f, 0.0f, 0.0f}, 25);
    ASSERT_EQ(board->listFxBui.size(), 1u);
    engine::GameObject* word = board->listFxBui.front().get();
    ASSERT_NE(word, nullptr);
    const auto* praise = word->getComponent<TextImage>();
    ASSERT_NE(praise, nullptr);
    const std::string sprite = praise->textImage.get()->sprite();
    const std::vector<std::string>& words = TextImage::praiseSprites();
    const auto drawn = std::find(words.begin(), words.end(), sprite);
    ASSERT_NE(drawn, words.end()) << sprite;
    EXPECT_GE(drawn - words.begin(), 3) << "the mild words are not drawn";
    const engine::ClipPlayer* clips = praise->animation.get();
    ASSERT_NE(clips, nullptr);
    EXPECT_TRUE(clips->isPlaying(clips->defaultClipName()));
    board->Speed_Board = 2.0f;
    board->InstantieText({0.0f, 0.0f, 0.0f}, 25);
    const auto* faster = board->listFxBui.back().get()->getComponent<TextImage>()->animation.get();
    EXPECT_FLOAT_EQ(faster->speed(faster->defaultClipName()), 2.0f);
    // Each word fades out and hides itself after its clip; the turn's end then removes it.
    engine.runFor(0.9);
    EXPECT_TRUE(word->activeSelf());
    engine.runFor(0.15);
    EXPECT_FALSE(word->activeSelf());
    EXPECT_NE(board->listFxBui.front().get(), nullptr);
    EXPECT_FALSE(praise->textImage.get()->raycastTarget()) << "the board keeps its touches";
}

TEST_F(HomeSceneKitTest, EveryPraiseWordIsASpriteOfTheContent) {
    ASSERT_GT(engine::SpriteCatalog::defineFromManifest(std::filesystem::path(QUORLITH_SOURCE_DIR) /
                                                        "content" / "Sprites" / "manifest.json"),
              0);
    for (const std::string& word : TextImage::praiseSprites())
        EXPECT_NE(engine::SpriteCatalog::find(word), nullptr) << word;
    engine::SpriteCatalog::clear();
}

TEST_F(HomeSceneKitTest, TheBattleScreenShakePlaysAtTheBattleSpeedEachTimeTheBattleShows) {
    // The settings file keeping the speed is enciphered with the build's key material.
    engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
    struct RestoreConfig {
        ~RestoreConfig() { engine::config::setFolder("config"); }
    } restore;
    registerBattleFeatures();
    registerBoardFeatures();
    buildHome();
    engine::GameObject* battle = UiManager::instance->FightingP2.get();
    const auto* fx = battle->getComponentInChildren<CanvasFx>(true);
    ASSERT_NE(fx, nullptr);
    const auto* shake = fx->getComponent<engine::Animator>();
    ASSERT_NE(shake, nullptr);
    // The speed button stores the speed; the battle reads it back when it shows.
    for (const float speed : {2.5f, 1.75f}) {
        CacheManager::Set<float>("myTimeScale", speed);
        battle->setActive(true);
        engine.step();
        EXPECT_FLOAT_EQ(shake->speed(), speed);
        battle->setActive(false);
        engine.step();
    }
}

}  // namespace
