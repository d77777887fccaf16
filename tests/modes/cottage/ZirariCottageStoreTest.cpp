// The cottage's way to the shop: its store button hides the cottage and opens the
// soft-currency shop, and closing the shop shows the cottage again.
#include <gtest/gtest.h>

#include <vector>

#include "modes/cottage/ZirariCottage.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "shell/C_HeroLH.h"
#include "shell/RouterFixture.h"
#include "shell/rewardPrf.h"

namespace {

using Scene = C_Enum::ScenceName;

class ZirariCottageStore : public shell_test::RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        // Both prefab templates and the cottage's own are registered before the router is asked
        // for the cottage, which it makes on demand from them.
        engine::Templates::add("Prefabs/C_HeroLH", &C_HeroLH::build);
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        ZirariCottage::registerTemplates();
        // Gives the router a shop screen to open; the test needs only its visibility, not its
        // contents.
        addScreen("MyrtleShop");
    }
};

TEST_F(ZirariCottageStore, TheStoreButtonSwapsTheCottageForTheShopAndBack) {
    router->showZirariCottage(true);
    engine::GameObject* cottage = router->ZirariCottage.get();
    ASSERT_NE(cottage, nullptr);
    engine::Transform* found = cottage->transform()->find("BtnGoToStore");
    ASSERT_NE(found, nullptr) << "the cottage has its store button";
    auto* store = found->gameObject()->getComponent<engine::Button>();
    ASSERT_NE(store, nullptr);

    // Invokes the button's click event, so the wiring from button to shop is tested and not just
    // the shop call.
    store->onClick().invoke();
    EXPECT_FALSE(shown(router->ZirariCottage));
    EXPECT_TRUE(shown(router->ShopUI));
    // The cottage is hidden but keeps its place under the shop on the stack. That entry is what
    // closing the shop returns to.
    EXPECT_EQ(stack(),
              (std::vector<Scene>{Scene::HomeGame, Scene::ZirariCotage, Scene::ShopInGame}));

    router->showMyrtleShop(false);
    EXPECT_TRUE(shown(router->ZirariCottage));
    EXPECT_FALSE(shown(router->ShopUI));
}

}  // namespace
