#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/world/Camera.h"

namespace {

using connection_test::ConnectionFixture;

class LoadingManagerTest : public ConnectionFixture {};

TEST_F(LoadingManagerTest, SecondShowIsRefusedAndOneHideEndsBoth) {
    loading().Show(TypeLoading::LoadingIcon);
    loading().Show(TypeLoading::BackGround);
    EXPECT_TRUE(spinnerShown());
    EXPECT_FALSE(shown(loading().LoadingBG));
    EXPECT_EQ(loading().typeLoaded(), TypeLoading::LoadingIcon);

    loading().Hide();
    EXPECT_FALSE(spinnerShown());
    EXPECT_FALSE(loading().isLoading());
    EXPECT_EQ(loading().typeLoaded(), TypeLoading::NONE);
    EXPECT_FALSE(loading().StartTimeLoading());
}

TEST_F(LoadingManagerTest, SpinnerHidesItselfTwentySecondsAfterItsOwnShow) {
    loading().Show(TypeLoading::LoadingIcon);
    engine.runFor(19.9);
    EXPECT_TRUE(spinnerShown());
    engine.runFor(0.2);
    EXPECT_FALSE(spinnerShown());
    EXPECT_FALSE(loading().isLoading());
}

TEST_F(LoadingManagerTest, AnEarlierHideCancelsItsTimerSoTheNextSpinnerGetsFullTwentySeconds) {
    loading().Show(TypeLoading::LoadingIcon);
    engine.runFor(5);
    loading().Hide();
    engine.runFor(5);
    loading().Show(TypeLoading::LoadingIcon);
    engine.runFor(19.5);  // 29.5 s in: past the first show's 20 s
    EXPECT_TRUE(spinnerShown());
    engine.runFor(0.6);
    EXPECT_FALSE(spinnerShown());
}

TEST_F(LoadingManagerTest, EachKindShowsAndHidesItsOwnObject) {
    struct Case {
        TypeLoading kind;
        engine::ObjRef<engine::GameObject> LoadingManager::*object;
    };
    for (const Case& c : {Case{TypeLoading::BackGround, &LoadingManager::LoadingBG},
                          Case{TypeLoading::BlackScreen, &LoadingManager::BlackScreen},
                          Case{TypeLoading::LoadingIcon, &LoadingManager::LoadingIcon}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        loading().Show(c.kind);
        EXPECT_TRUE(shown(loading().*c.object));
        EXPECT_TRUE(loading().isLoading());
        loading().Hide();
        EXPECT_FALSE(shown(loading().*c.object));
    }
}

TEST_F(LoadingManagerTest, HideLeavesTheNoNetworkOverlayButClearsTheOthers) {
    loading().Show(TypeLoading::LoadingIcon);
    loading().ShowWithoutInternet();
    EXPECT_EQ(loading().typeLoaded(), TypeLoading::WithoutInternet);
    loading().Hide();
    EXPECT_TRUE(noNetworkShown());
    EXPECT_FALSE(spinnerShown());
    EXPECT_FALSE(shown(loading().LoadingBG));
    EXPECT_FALSE(shown(loading().BlackScreen));
    engine.runFor(25);
    EXPECT_TRUE(noNetworkShown());  // never times out
    loading().HideWithoutInternet();
    EXPECT_FALSE(noNetworkShown());
}

TEST_F(LoadingManagerTest, NoneCountsAsLoadingWithoutShowingAnything) {
    loading().Show(TypeLoading::NONE);
    EXPECT_TRUE(loading().isLoading());
    EXPECT_FALSE(spinnerShown());
    loading().Show(TypeLoading::LoadingIcon);
    EXPECT_FALSE(spinnerShown());
}

// An invalid kind leaves the manager idle and, unlike a plain reading of the show steps,
// starts no timer: a timer left behind would cut the next spinner short.
TEST_F(LoadingManagerTest, InvalidKindShowsNothingAndLeavesNoTimerBehind) {
    loading().Show(TypeLoading::WithoutInternet);
    EXPECT_FALSE(loading().isLoading());
    EXPECT_FALSE(noNetworkShown());
    EXPECT_FALSE(spinnerShown());

    engine.runFor(10);
    loading().Show(TypeLoading::LoadingIcon);
    engine.runFor(15);  // 25 s after the invalid show, 15 s into the spinner's own 20 s
    EXPECT_TRUE(spinnerShown());
}

TEST_F(LoadingManagerTest, LaterCopyDestroysItselfAndTheFirstStays) {
    LoadingManager* first = LoadingManager::Instance;
    const engine::ObjRef<LoadingManager> copy = makeManager<LoadingManager>("LoadingManager");
    engine.step();
    EXPECT_EQ(LoadingManager::Instance, first);
    EXPECT_FALSE(copy.valid());
}

}  // namespace

namespace {

class LoadingCanvasTest : public ::testing::Test {
protected:
    testing_support::EngineHarness engine;
};

TEST_F(LoadingCanvasTest, OverlayCanvasTakesTheMainCameraWhenItHasNone) {
    engine::GameObject* overlay = engine::GameObject::create("LoadingManager");
    auto* canvas = overlay->addComponent<engine::Canvas>();
    auto* manager = overlay->addComponent<LoadingManager>();
    EXPECT_EQ(manager->MainCanvas.get(), canvas);
    engine.step();
    EXPECT_FALSE(canvas->worldCamera());  // no main camera yet

    engine::GameObject* first = engine::GameObject::create("Camera");
    first->setTag(engine::Camera::kMainCameraTag);
    first->addComponent<engine::Camera>();
    engine.step();
    EXPECT_EQ(canvas->worldCamera().get(), first->getComponent<engine::Camera>());

    // The next scene's camera replaces a destroyed one.
    engine::Destroy(first);
    engine::GameObject* second = engine::GameObject::create("Camera");
    second->setTag(engine::Camera::kMainCameraTag);
    second->addComponent<engine::Camera>();
    engine.step(2);
    EXPECT_EQ(canvas->worldCamera().get(), second->getComponent<engine::Camera>());
}

}  // namespace
