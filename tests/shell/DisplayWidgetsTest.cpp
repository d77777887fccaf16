// Display widgets: the parallax background, the event countdown label, skeletal UI fitting
// and state animations, the camera plane, spinning, the praise word and the test components.
#include <gtest/gtest.h>

#include <cmath>

#include "ShellFixture.h"
#include "data/C_Util.h"
#include "modes/C_TimeEvent.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "shell/AutoRotate.h"
#include "shell/C_PlaneScale.h"
#include "shell/C_ScrollViewParalax.h"
#include "shell/C_TextTime.h"
#include "shell/ExampleScroll.h"
#include "shell/ScaleSpineUI.h"
#include "shell/SpineAnimation.h"
#include "shell/TestScript.h"
#include "shell/TextImage.h"

namespace {

class DisplayWidgetsTest : public shell_test::ShellFixture {
protected:
    void TearDown() override {
        engine::Canvas::setScreenSize({1920.0f, 1080.0f});
        ShellFixture::TearDown();
    }
    static engine::RectTransform* rect(const char* name, engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::create<engine::RectTransform>(name);
        if (parent) object->transform()->setParent(parent, false);
        return static_cast<engine::RectTransform*>(object->transform());
    }
    static std::shared_ptr<const engine::SkeletonDataDef> skeleton() {
        return std::make_shared<engine::SkeletonDataDef>(engine::SkeletonDataDef{
            .name = "ui", .animations = {{.name = "appear", .length = 1'000'000}}});
    }
};

TEST_F(DisplayWidgetsTest, TheFirstParallaxRatioFitsTheScreenAndIsUndefinedAtThreeToOne) {
    const struct {
        engine::Vec2 screen;
        std::optional<float> ratio;
    } cases[] = {{{1920, 1080}, 1.2444f},
                 {{2340, 1080}, 1.3571f},
                 {{1440, 1080}, 1.1796f},
                 {{3250, 1080}, std::nullopt}};
    for (const auto& c : cases) {
        const auto ratio = C_ScrollViewParalax::firstRatio(c.screen);
        ASSERT_EQ(ratio.has_value(), c.ratio.has_value()) << c.screen.x;
        if (ratio) {
            EXPECT_NEAR(*ratio, *c.ratio, 1e-4) << c.screen.x;
        }
    }
}

TEST_F(DisplayWidgetsTest, LayersFollowTheContentByTheirRatiosOnceTheScrollMovesEnough) {
    for (const float screenWidth : {1920.0f, 3250.0f}) {
        engine::Canvas::setScreenSize({screenWidth, 1080.0f});
        engine::RectTransform* view = rect("Map");
        view->gameObject()->setActive(false);
        engine::RectTransform* content = rect("Content", view);
        auto* scroll = view->gameObject()->addComponent<engine::ScrollRect>();
        scroll->setContent(content);
        engine::RectTransform* far = rect("Far");
        engine::RectTransform* near = rect("Near");
        far->setAnchoredPosition({0.0f, 40.0f});
        auto* paralax = view->gameObject()->addComponent<C_ScrollViewParalax>();
        paralax->layers = {{far, 1.0f}, {near, 0.5f}};
        view->gameObject()->setActive(true);
        const float firstRatio = screenWidth == 1920.0f ? 1.2444f : 1.0f;  // authored kept
        EXPECT_NEAR(paralax->layers[0].ratio, firstRatio, 1e-4) << screenWidth;
        EXPECT_EQ(paralax->layers[1].ratio, 0.5f);

        content->setAnchoredPosition({-100.0f, 0.0f});
        paralax->OnScroll({0.50005f, 0.0f});
        EXPECT_EQ(far->anchoredPosition().x, 0.0f);
        EXPECT_EQ(paralax->oldX, 0.50005f);
        paralax->OnScroll({0.6f, 0.0f});
        EXPECT_NEAR(far->anchoredPosition().x, -100.0f * firstRatio, 1e-2) << screenWidth;
        EXPECT_EQ(far->anchoredPosition().y, 40.0f);
        EXPECT_NEAR(near->anchoredPosition().x, -50.0f, 1e-4);
    }
}

TEST_F(DisplayWidgetsTest, TheEventLabelShowsOnlyWhileCountingDownWithItsTerm) {
    using Status = C_Enum::Status_DarkGate;
    auto* card = engine::GameObject::create("Card")->addComponent<C_TimeEvent>();
    engine::GameObject* labelObject = engine::GameObject::create<engine::RectTransform>("Time");
    auto* text = labelObject->addComponent<engine::Text>();
    auto* label = labelObject->addComponent<C_TextTime>();
    text->setText("unchanged");
    label->UpdateText();  // nothing bound: nothing changes
    EXPECT_EQ(text->text(), "unchanged");
    EXPECT_TRUE(labelObject->activeSelf());

    label->set(card);
    const struct {
        Status status;
        TimeSpan left;
        const char* term;  // nullptr: hidden
    } cases[] = {
        {Status::Waitting, TimeSpan::fromParts(2, 0, 0, 0), nullptr},
        {Status::Waitting, TimeSpan::fromParts(0, 23, 0, 0), "LB_AvailableIn"},
        {Status::Active, TimeSpan::fromParts(3, 4, 0, 0), "LB_EventEndIn"},
        {Status::InActive, TimeSpan::fromParts(0, 1, 0, 0), nullptr},
    };
    for (const auto& c : cases) {
        card->timeE.status = c.status;
        card->timeE.time = c.left;
        label->UpdateText();
        EXPECT_EQ(labelObject->activeSelf(), c.term != nullptr) << static_cast<int>(c.status);
        if (!c.term) continue;
        EXPECT_EQ(text->text(), GameManager::Translate(c.term) + ": <color=#61fe01>" +
                                    C_Util::TextTime(c.left, false) + "</color>");
    }
    EXPECT_EQ(C_Util::TextTime(TimeSpan::fromParts(0, 23, 0, 0), false), "23Hours ");
}

TEST_F(DisplayWidgetsTest, SkeletalUiIsFittedToItsRectangleWhenEdited) {
    engine::RectTransform* container = rect("Spine");
    container->setSizeDelta({300.0f, 120.0f});
    auto* fit = container->gameObject()->addComponent<ScaleSpineUI>();
    EXPECT_EQ(fit->Container.get(), container);
    fit->width = 150;
    fit->height = 60;
    fit->OnValidate();
    EXPECT_EQ(container->localScale().x, 2.0f);
    EXPECT_EQ(container->localScale().y, 2.0f);
    EXPECT_EQ(container->localScale().z, 0.0f);
    fit->width = 0;  // an authoring slip leaves the scale alone
    fit->OnValidate();
    EXPECT_EQ(container->localScale().x, 2.0f);
}

TEST_F(DisplayWidgetsTest, AStateEnteredPlaysItsSkeletalAnimationOrClearsToTheSetupPose) {
    engine::GameObject* own = engine::GameObject::create("Own");
    auto* ownSkeleton = own->addComponent<engine::SkeletonAnimation>();
    ownSkeleton->setSkeletonData(skeleton());
    auto* behaviour = own->addComponent<SpineAnimation>();
    behaviour->animationAsset = "appear";
    behaviour->isLoop = true;
    behaviour->OnStateEnter();
    EXPECT_EQ(ownSkeleton->animationName(0), "appear");
    EXPECT_TRUE(ownSkeleton->isLooping(0));
    behaviour->animationAsset.clear();
    behaviour->OnStateEnter();
    EXPECT_EQ(ownSkeleton->animationName(0), "");
    EXPECT_TRUE(ownSkeleton->inSetupPose());

    engine::GameObject* panel = engine::GameObject::create("Panel");
    engine::GameObject* graphic = engine::GameObject::create("Graphic");
    graphic->transform()->setParent(panel->transform(), false);
    auto* childSkeleton = graphic->addComponent<engine::SkeletonAnimation>();
    childSkeleton->setSkeletonData(skeleton());
    auto* onPanel = panel->addComponent<SpineAnimation>();
    onPanel->animationAsset = "appear";
    onPanel->OnStateEnter();
    EXPECT_EQ(onPanel->animGraphic.get(), childSkeleton);
    EXPECT_EQ(childSkeleton->animationName(0), "appear");
    EXPECT_FALSE(childSkeleton->isLooping(0));
}

TEST_F(DisplayWidgetsTest, ThePlaneTakesTheCamerasAspectAndSpinnersTurnOnGameTime) {
    engine::Canvas::setScreenSize({2340.0f, 1080.0f});
    engine::GameObject* cameraObject = engine::GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    const auto* camera = cameraObject->addComponent<engine::Camera>();
    engine::GameObject* plane = engine::GameObject::create("Plane");
    plane->transform()->setLocalScale({1.0f, 3.0f, 5.0f});
    plane->addComponent<C_PlaneScale>();
    EXPECT_NEAR(plane->transform()->localScale().x, camera->aspect(), 1e-5);
    EXPECT_EQ(plane->transform()->localScale().y, 3.0f);
    EXPECT_EQ(plane->transform()->localScale().z, 1.0f);

    auto* spinner = engine::GameObject::create("Spinner")->addComponent<AutoRotate>();
    spinner->speed = {0.0f, 0.0f, 90.0f};
    engine.step();  // Start
    const float before = spinner->transform()->localEulerAngles().z;
    engine.runFor(1.0);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z - before, 90.0f, 0.5f);
}

TEST_F(DisplayWidgetsTest, ThePraiseWordShowsItsSpriteAndPlaysItsDefaultClipAtTheBoardSpeed) {
    engine::GameObject* word = engine::GameObject::create<engine::RectTransform>("Word");
    auto* clips = word->addComponent<engine::ClipPlayer>();
    clips->setClips({{.name = "pop", .length = 500'000}, {.name = "fade", .length = 500'000}});
    auto* praise = word->addComponent<TextImage>();
    praise->textImage = word->addComponent<engine::Image>();
    praise->animation = clips;
    praise->updateSprite("Sprites/words/great", 2.5f);
    EXPECT_EQ(praise->textImage->sprite(), "Sprites/words/great");
    EXPECT_TRUE(clips->isPlaying("pop"));
    EXPECT_EQ(clips->speed("pop"), 2.5f);
    EXPECT_EQ(clips->speed("fade"), 1.0f);
}

TEST_F(DisplayWidgetsTest, TheTestComponentsFormatAndFillTheirList) {
    EXPECT_EQ(TestScript::percentText(7.01), "7.01%");
    EXPECT_EQ(TestScript::percentText(7.0), "7%");
    EXPECT_EQ(TestScript::percentText(7.104), "7.1%");

    engine::Templates::add("Test/Row", [](const engine::Template&) {
        engine::GameObject* row = engine::GameObject::create<engine::RectTransform>("Row");
        static_cast<engine::RectTransform*>(row->transform())->setSizeDelta({200.0f, 19.5f});
        return row;
    });
    engine::RectTransform* view = rect("List");
    view->setSizeDelta({200.0f, 100.0f});
    engine::RectTransform* content = rect("Content", view);
    view->gameObject()->addComponent<engine::ScrollRect>()->setContent(content);
    auto* list = view->gameObject()->addComponent<engine::RecyclingList>();
    auto* demo = view->gameObject()->addComponent<ExampleScroll>();
    demo->verticalScroll = list;
    demo->referenceObject = "Test/Row";
    engine.step(3);
    ASSERT_EQ(demo->items.size(), 30u);
    for (int index = 0; index < 30; ++index) EXPECT_EQ(demo->items[index].idx, index);
    EXPECT_EQ(list->itemCount(), 30);
    EXPECT_EQ(list->spacing(), 19.5f);
    ASSERT_GT(list->rowCount(), 0);
    EXPECT_EQ(list->row(0)->name(), "0");
}

}  // namespace
