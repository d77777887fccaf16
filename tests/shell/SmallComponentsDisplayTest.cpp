// The battle speed button, background scaling, the canvas camera, the frame limiter, the
// keep-alive singletons and the keyboard ratio.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/FrameRate.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "shell/C_BtnScaleTime.h"
#include "shell/CheckCameraCanvas.h"
#include "shell/DontDestroyDL.h"
#include "shell/DontDestroyGO.h"
#include "shell/FrameLimiter.h"
#include "shell/MobileUtilities.h"
#include "shell/scaleBG.h"

namespace {

class SmallComponentsDisplayTest : public shell_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The settings file's key material.
        engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
    }
    void TearDown() override {
        engine::config::setFolder("config");
        engine::FrameRate::reset();
        engine::sdk::resetServices();
        ShellFixture::TearDown();
    }
    /// A component made inactive, configured, then woken, as a template would.
    template <class T>
    T* configured(std::function<void(T&)> configure, const char* name = "Component") {
        engine::GameObject* object = engine::GameObject::create<engine::RectTransform>(name);
        object->setActive(false);
        T* component = object->addComponent<T>();
        configure(*component);
        object->setActive(true);
        return component;
    }
    static engine::RectTransform* rectangle(engine::Vec2 size) {
        auto* rect = static_cast<engine::RectTransform*>(
            engine::GameObject::create<engine::RectTransform>("Reference")->transform());
        rect->setSizeDelta(size);
        return rect;
    }
};

TEST_F(SmallComponentsDisplayTest, TheSpeedButtonSwitchesStoresAndShowsTheBattleSpeed) {
    engine::GameObject* effect = engine::GameObject::create("Fx");
    auto* image =
        engine::GameObject::create<engine::RectTransform>("Img")->addComponent<engine::Image>();
    auto* button = engine::GameObject::create("Speed")->addComponent<C_BtnScaleTime>();
    button->fx = effect;
    button->img = image;
    button->spEn = "Sprites/x2";
    button->spDis = "Sprites/x1";

    struct Expected {
        float scale;
        bool fast;
    };
    for (const Expected& e : {Expected{2.5f, true}, Expected{1.75f, false}}) {
        button->ScaleTime();
        EXPECT_EQ(manager->myTimeScale, e.scale);
        EXPECT_EQ(manager->isScaleTime, e.fast);
        EXPECT_EQ(CacheManager::Get<float>("myTimeScale", 0.0f), e.scale);
        EXPECT_EQ(CacheManager::Get<bool>("isScaleTime", !e.fast), e.fast);
        EXPECT_EQ(effect->activeSelf(), e.fast);
        EXPECT_EQ(image->sprite(), e.fast ? "Sprites/x2" : "Sprites/x1");
    }
}

TEST_F(SmallComponentsDisplayTest, BackgroundsScaleToTheReferenceRectangle) {
    struct Case {
        engine::Vec2 reference;
        bool scaleH;
        engine::Vec3 scale;
    };
    const Case cases[] = {
        {{3840.0f, 1080.0f}, false, {2.0f, 1.0f, 1.0f}},
        {{3840.0f, 1080.0f}, true, {2.0f, 1.0f, 1.0f}},
        {{3840.0f, 2160.0f}, true, {2.0f, 2.0f, 1.0f}},
        {{960.0f, 2160.0f}, false, {0.5f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        engine::RectTransform* reference = rectangle(c.reference);
        auto* background = configured<scaleBG>([&](scaleBG& bg) {
            bg.BGcanvas = reference;
            bg.scaleH = c.scaleH;
        });
        engine.step(1);
        EXPECT_EQ(background->transform()->localScale(), c.scale)
            << c.reference.x << "x" << c.reference.y;
    }
}

TEST_F(SmallComponentsDisplayTest, ACanvasWithoutACameraTakesTheMainOne) {
    engine::GameObject* cameraObject = engine::GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->addComponent<engine::Camera>();
    engine::GameObject* holder = engine::GameObject::create<engine::RectTransform>("Holder");
    engine::GameObject* canvasObject = engine::GameObject::create<engine::RectTransform>("Canvas");
    canvasObject->transform()->setParent(holder->transform(), false);
    auto* canvas = canvasObject->addComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    auto* check = holder->addComponent<CheckCameraCanvas>();
    EXPECT_EQ(check->canvas.get(), canvas);

    engine.step(2);
    EXPECT_EQ(canvas->worldCamera().get(), camera);
}

TEST_F(SmallComponentsDisplayTest, TheFrameLimiterKeepsItsRateAndZeroLeavesTheFrontEndsOwn) {
    constexpr std::int64_t kFrontEnd = 20'000;
    engine::FrameRate::setVSyncCount(1);
    auto* limiter = configured<FrameLimiter>([](FrameLimiter& l) { l.desiredFPS = 60; });
    EXPECT_EQ(engine::FrameRate::target(), 60);
    EXPECT_EQ(engine::FrameRate::vSyncCount(), 0);
    EXPECT_EQ(engine::FrameRate::periodMicros(kFrontEnd), 16'667);
    engine::FrameRate::setTarget(30);
    engine.step(2);
    EXPECT_EQ(engine::FrameRate::target(), 60);

    engine::Destroy(limiter->gameObject());
    engine.step(1);
    engine::FrameRate::reset();
    configured<FrameLimiter>([](FrameLimiter& limiter) { limiter.desiredFPS = 0; }, "Unlimited");
    EXPECT_EQ(engine::FrameRate::periodMicros(kFrontEnd), kFrontEnd);
    engine.step(2);
    EXPECT_EQ(engine::FrameRate::periodMicros(kFrontEnd), kFrontEnd);
}

TEST_F(SmallComponentsDisplayTest, EachKeepAliveClassKeepsItsFirstObjectOnly) {
    engine::SceneManager::registerScene(
        "One", [] { engine::GameObject::create("FirstDL")->addComponent<DontDestroyDL>(); });
    engine::SceneManager::registerScene("Two", [] {
        engine::GameObject::create("SecondDL")->addComponent<DontDestroyDL>();
        engine::GameObject::create("FirstGO")->addComponent<DontDestroyGO>();
    });
    engine::SceneManager::loadScene("One");
    engine.step(2);
    DontDestroyDL* first = DontDestroyDL::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DontDestroyGO::Instance, nullptr);

    engine::SceneManager::loadScene("Two");
    engine.step(2);
    EXPECT_EQ(DontDestroyDL::Instance, first);
    EXPECT_NE(engine::GameObject::find("FirstDL"), nullptr);
    EXPECT_EQ(engine::GameObject::find("SecondDL"), nullptr);
    ASSERT_NE(DontDestroyGO::Instance, nullptr);
    EXPECT_EQ(DontDestroyGO::Instance->gameObject(), engine::GameObject::find("FirstGO"));

    engine::SceneManager::loadScene("One");  // both survive; One's copy goes
    engine.step(2);
    EXPECT_EQ(DontDestroyDL::Instance, first);
    EXPECT_NE(engine::GameObject::find("FirstGO"), nullptr);
}

TEST_F(SmallComponentsDisplayTest, TheKeyboardRatioIsClampedToTheScreen) {
    struct Case {
        int height;
        float ratio;
    };
    const float screen = engine::Canvas::screenSize().y;
    for (const Case& c : {Case{0, 0.0f}, Case{static_cast<int>(screen / 4), 0.25f},
                          Case{static_cast<int>(screen * 2), 1.0f}, Case{-10, 0.0f}}) {
        engine::sdk::services().device.setKeyboardHeight(c.height);
        EXPECT_EQ(MobileUtilities::GetKeyboardHeight(true), c.height);
        EXPECT_FLOAT_EQ(MobileUtilities::GetKeyboardHeightRatio(false), c.ratio) << c.height;
    }
}

}  // namespace
