// The home header with the bag: balances past 32 bits from the money push, and the bag button
// that opens the bag as the header's popup.

#include <gtest/gtest.h>

#include <string>

#include "items/ItemsStartup.h"
#include "items/bag/BagHandle.h"
#include "items/bag/Inventory.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/CellTemplates.h"
#include "shell/HomeSceneFixture.h"
#include "shell/playerGUIPrf.h"

namespace {

class HeaderBagTest : public shell_test::HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        registerCellTemplates();
        registerItemsFeatures();
        buildHome();
    }
    static void press(std::string_view path) {
        engine::Transform* found = header().transform()->find(path);
        ASSERT_NE(found, nullptr) << path;
        found->gameObject()->getComponent<engine::Button>()->click();
    }
};

TEST_F(HeaderBagTest, ABalanceOfFiveBillionSurvivesThePushAndShowsInTheHeader) {
    const auto push = engine::ParamObject::fromAnnotatedJson(
        R"({"cmdid": 1011, "cmoney": [{"mType": "MON1001", "money:long": 5000000000}]})");
    ASSERT_TRUE(push);
    BagHandle::onMessage(*push);
    EXPECT_EQ(CacheManager::Moneys.Dict()->find("MON1001")->amount, 5'000'000'000);
    EXPECT_EQ(header().GoldTxt->text(), "5B");
}

TEST_F(HeaderBagTest, TheBagButtonOpensTheBagAsTheHeadersPopupAndItsCloseButtonHidesIt) {
    press("BtnBag");
    engine.step();
    ASSERT_NE(Inventory::instance, nullptr);
    EXPECT_TRUE(Inventory::instance->gameObject()->activeInHierarchy());
    EXPECT_EQ(header().curPopup, static_cast<std::int32_t>(C_Enum::POPUP_CANVAS_STATIC::BAG));
    Inventory::instance->Close();
    EXPECT_FALSE(Inventory::instance->gameObject()->activeSelf());
    EXPECT_EQ(header().curPopup, -1);
    press("BtnBag");
    EXPECT_TRUE(header().bag->activeSelf()) << "the same bag shows again";
}

}  // namespace
