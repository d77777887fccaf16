// The spend-diamonds box: its question and balance, the confirm button, and its instance.

#include <gtest/gtest.h>

#include <memory>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shop/BoxNoticeMoney.h"
#include "support/EngineHarness.h"

namespace {

// Drives a spend-diamonds box wired by hand from bare objects instead of a template. SetUp puts a
// balance of 2500 under MON1000 into the static CacheManager::Moneys, and makeBox supplies the
// texts, button and container the box writes to. The tests then send requests with requestDiamond,
// click the confirm button and read back the callback's effect and the container's active state.
// BoxNoticeMoney::Instance is static too, so the second test follows it through the making and
// destroying of several boxes.
class BoxNoticeMoneyTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::GameObject::create("GameManager")->addComponent<GameManager>();
        CacheManager::Moneys.Init();
        auto diamonds = std::make_shared<M_MoneyCache>();
        diamonds->id = "MON1000";
        diamonds->amount = 2500;
        CacheManager::Moneys.Add(diamonds);
    }
    void TearDown() override { CacheManager::Moneys.Clear(); }

    BoxNoticeMoney* makeBox() {
        engine::GameObject* root = engine::GameObject::create("BoxNoticeMoney");
        auto* box = root->addComponent<BoxNoticeMoney>();
        const auto part = [root](const char* name) {
            engine::GameObject* object = engine::GameObject::create(name);
            object->transform()->setParent(root->transform(), false);
            return object;
        };
        box->Container = part("Container");
        // Starts hidden, so an active container later proves that a request opened the box.
        box->Container.get()->setActive(false);
        box->textDesc = part("Desc")->addComponent<engine::Text>();
        box->txtNumberResource = part("Held")->addComponent<engine::Text>();
        box->btnConfirm = part("Confirm")->addComponent<engine::Button>();
        return box;
    }
};

TEST_F(BoxNoticeMoneyTest, ConfirmingRunsTheSpendOnceAndClosesTheBox) {
    BoxNoticeMoney* box = makeBox();
    int spent = 0;
    box->requestDiamond(50, "a refresh", [&spent] { ++spent; });
    // Sent before the first request is confirmed, so it must replace it: running both actions
    // would leave 11 in spent, and the first alone 1.
    box->requestDiamond(80, "a summon", [&spent] { spent += 10; });
    EXPECT_TRUE(box->Container.get()->activeSelf());
    EXPECT_EQ(box->textDesc->text(),
              GameManager::Translate("text_confirm_box_start") + " <sprite=6> 80: a summon?");
    EXPECT_EQ(box->txtNumberResource->text(), C_Util::formatMoneyByText(2500));
    box->btnConfirm->click();
    EXPECT_EQ(spent, 10) << "only the last request's action";
    EXPECT_FALSE(box->Container.get()->activeSelf());

    // A request without an action must still close on confirm, with nothing to call.
    box->requestDiamond(5, "nothing", nullptr);
    box->btnConfirm->click();
    EXPECT_FALSE(box->Container.get()->activeSelf());
}

TEST_F(BoxNoticeMoneyTest, TheInstanceIsTheFirstLivingBoxAndGoesWithIt) {
    BoxNoticeMoney* first = makeBox();
    BoxNoticeMoney* second = makeBox();
    EXPECT_EQ(BoxNoticeMoney::Instance, first);
    engine::Destroy(first->gameObject());
    // Instance is read after one engine step, once the destruction has been carried out. The
    // second box is still alive, yet Instance is null: it does not pass to an existing box, and
    // the next one made takes it.
    engine.step();
    EXPECT_EQ(BoxNoticeMoney::Instance, nullptr);
    BoxNoticeMoney* third = makeBox();
    EXPECT_EQ(BoxNoticeMoney::Instance, third);
    EXPECT_NE(second, third);
}

}  // namespace
