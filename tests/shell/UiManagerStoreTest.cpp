/*
 * Checks how the router opens the store and the purchase-event boards, using small templates built
 * in code in place of the real screens. The store path depends on whether products are loaded: if
 * they are, the screen opens in the same call, otherwise on a later engine step once the load
 * succeeds or fails. The board path goes through OnHandleIAPEvent, which keeps one board per id in
 * dicsIAP_UI and hides or shows the banner strip along with it. The product list and the store
 * services are shared between tests, so they are reset both before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/PAD_Manager.h"
#include "platform/core/Templates.h"
#include "platform/sdk/Sdk.h"
#include "shell/RouterFixture.h"
#include "shop/IAPEvent.h"
#include "shop/IAPManager.h"
#include "shop/IAP_Dungeon.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/M_IAPDungeon.h"
#include "shop/M_IAPPackage.h"
#include "support/LogCapture.h"

namespace {

using Scene = C_Enum::ScenceName;
using shell_test::RouterFixture;

// Passing false to setParent keeps the local placement instead of preserving the world position.
engine::GameObject* section(engine::GameObject* parent, const char* name) {
    engine::GameObject* object = engine::GameObject::create(name);
    object->transform()->setParent(parent->transform(), false);
    return object;
}

// Only the three tabs these tests look at are filled in. Their sections start active, so a hidden
// one proves that the router switched it off.
engine::GameObject* buildStore(const engine::Template&) {
    engine::GameObject* root = engine::GameObject::create("IAP");
    auto* store = root->addComponent<IAP_Scenes>();
    store->_36_40 = section(root, "SkyMarket");
    store->_40_42 = section(root, "HallOfMagic");
    store->_43_45 = section(root, "VoyagerOfLeague");
    return root;
}

class UiManagerStoreTest : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        // The services are reset before the catalogue is set, because a reset afterwards could
        // discard it. The catalogue holds the one product that the load test expects to find.
        engine::sdk::resetServices();
        IAPManager::Instance().dicsProducts.clear();
        engine::Templates::add("Other/Scenes/IAP", buildStore);
        engine::sdk::services().store.setCatalogue("com.kestru.quorlith",
                                                   {{.id = "sky_daily_1", .price = "$0.99"}});
    }
    void TearDown() override {
        // The product list belongs to a singleton that outlives the test; a leftover entry would
        // make a later store open at once instead of waiting.
        IAPManager::Instance().dicsProducts.clear();
        engine::sdk::resetServices();
        RouterFixture::TearDown();
    }
    // A section counts as shown only when its reference is live and its own active flag is set; an
    // empty reference gives false.
    static bool sectionShown(const engine::ObjRef<engine::GameObject>& s) {
        return s.get() && s.get()->activeSelf();
    }
};

// One product in the list is enough to skip the load. The VIP entry opens the 40 to 42 section and
// the plain entry the 36 to 40 one, with the other hidden each time.
TEST_F(UiManagerStoreTest, WithProductsTheStoreOpensAtOnceOnItsTab) {
    IAPManager::Instance().dicsProducts.emplace("sky_daily_1", engine::sdk::StoreProduct{});
    router->showVipInIAP(true);
    ASSERT_TRUE(shown(router->IAPScene));
    ASSERT_NE(IAP_Scenes::Instance, nullptr);
    EXPECT_TRUE(sectionShown(IAP_Scenes::Instance->_40_42));
    EXPECT_FALSE(sectionShown(IAP_Scenes::Instance->_36_40));
    EXPECT_TRUE(shown(header));  // only the pass tab covers the header
    EXPECT_EQ(stack(), (std::vector<Scene>{Scene::HomeGame, Scene::IAP}));

    router->showVipInIAP(false);
    router->showIAP(true);
    EXPECT_TRUE(sectionShown(IAP_Scenes::Instance->_36_40));
    EXPECT_FALSE(sectionShown(IAP_Scenes::Instance->_40_42));
    // Still one child under the screens' parent after two openings: the second reused the first
    // screen and just changed its tab.
    EXPECT_EQ(screens->transform()->children().size(), 1u);
}

TEST_F(UiManagerStoreTest, WithoutProductsTheStoreWaitsForTheLoad) {
    router->showIAP(true);
    // The stack step does not wait for the products; the screen does.
    EXPECT_EQ(stack(), (std::vector<Scene>{Scene::HomeGame, Scene::IAP}));
    EXPECT_FALSE(router->IAPScene.alive());

    // The load finishes during this step, filling the product list and then opening the store on
    // the tab asked for earlier.
    engine.step();
    EXPECT_EQ(IAPManager::Instance().dicsProducts.count("sky_daily_1"), 1u);
    ASSERT_TRUE(shown(router->IAPScene));
    EXPECT_TRUE(sectionShown(IAP_Scenes::Instance->_36_40));
}

// A failed load must not leave the player stuck on the stack's store entry with no screen. The
// error is logged, the list stays empty, and the store opens all the same on the tab that was
// asked for, which is also the one that hides the header.
TEST_F(UiManagerStoreTest, AFailedProductLoadOpensTheStoreAnyway) {
    engine::sdk::services().store.scriptInitialization(
        engine::sdk::InitializationFailureReason::PurchasingUnavailable);
    testing_support::ScopedLogCapture log;
    router->showDungeonInIAP(true);
    engine.step();
    EXPECT_TRUE(log.contains("IAP error!"));
    EXPECT_TRUE(IAPManager::Instance().dicsProducts.empty());
    ASSERT_TRUE(shown(router->IAPScene));
    EXPECT_TRUE(sectionShown(IAP_Scenes::Instance->_43_45));
    EXPECT_FALSE(shown(header));
    EXPECT_FALSE(shown(homeScene));
}

// The lock acts before the stack is touched, so the home entry stays alone. The step afterwards
// shows that no product load was left waiting to open the store later.
TEST_F(UiManagerStoreTest, PackLockRefusesTheStore) {
    engine::GameObject::create("PAD")->addComponent<PAD_Manager>();
    router->showIAP(true);
    EXPECT_EQ(toasts(), std::vector<std::string>{"LB_noti_download"});
    EXPECT_EQ(stack(), std::vector<Scene>{Scene::HomeGame});
    engine.step();
    EXPECT_FALSE(router->IAPScene.alive());
}

// ---- Purchase-event boards ----

engine::GameObject* buildPackageBoard(const engine::Template&) {
    engine::GameObject* root = engine::GameObject::create("first_purchase");
    section(root, "Card")->addComponent<IAP_PacketPrefabs>();
    return root;
}

engine::GameObject* buildPassBoard(const engine::Template&) {
    engine::GameObject* root = engine::GameObject::create("anese_7_day");
    section(root, "Pass")->addComponent<IAP_Dungeon>();
    // Saved inactive, so the first answer creates this board without showing it.
    root->setActive(false);
    return root;
}

// Adds the two board templates and a banner strip to the store set-up. The strip's panel starts
// visible, which lets the tests see the router hide it.
class UiManagerBoardTest : public UiManagerStoreTest {
protected:
    void SetUp() override {
        UiManagerStoreTest::SetUp();
        engine::Templates::add("Other/Scenes/7_Days/first_purchase", buildPackageBoard);
        engine::Templates::add("Other/Scenes/7_Days/anese_7_day", buildPassBoard);
        banner = child(homeGame, "Banner", true);
        strip = banner->addComponent<IAPEvent>();
        strip->Parent = child(banner, "Panel", true);
    }
    // Builds a list of one package in which only the number of purchases left varies, the value
    // that decides between reuse and rebuild.
    static std::vector<M_IAPPackage> offer(int maxBuy) {
        M_IAPPackage package;
        package.id = "first_purchase";
        package.maxBuy = maxBuy;
        return {package};
    }
    // Looks the board up without inserting, so asking for an unknown id returns null and leaves
    // the router's map unchanged.
    engine::GameObject* board(const std::string& id) const {
        const auto found = router->dicsIAP_UI.find(id);
        return found == router->dicsIAP_UI.end() ? nullptr : found->second.get();
    }

    engine::GameObject* banner = nullptr;
    IAPEvent* strip = nullptr;
};

// Three answers for one id: 1 left creates the board, 1 again shows the same object, and 0
// replaces it with a new one whose card carries the new count.
TEST_F(UiManagerBoardTest, PackageBoardIsRebuiltOnlyWhenItsPurchasesLeftChange) {
    router->OnHandleIAPEvent(offer(1));
    engine::GameObject* first = board("first_purchase");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(shown(strip->Parent));
    const auto* card = first->getComponentInChildren<IAP_PacketPrefabs>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->package.maxBuy, 1);
    EXPECT_EQ(card->id, "first_purchase");

    // Hidden by hand, so the next answer has to show the existing board again as well as keep it.
    first->setActive(false);
    router->OnHandleIAPEvent(offer(1));
    EXPECT_EQ(board("first_purchase"), first);
    EXPECT_TRUE(first->activeSelf());

    // A reference is kept because the raw pointer can't be asked whether its object is alive after
    // the rebuild. Ids are compared rather than addresses, since a new object may be given the old
    // one's address.
    const engine::ObjRef<engine::GameObject> old = first;
    router->OnHandleIAPEvent(offer(0));
    engine::GameObject* rebuilt = board("first_purchase");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(old.alive());
    EXPECT_NE(old.id(), engine::ObjRef<engine::GameObject>(rebuilt).id());
    EXPECT_EQ(rebuilt->getComponentInChildren<IAP_PacketPrefabs>(true)->package.maxBuy, 0);
}

TEST_F(UiManagerBoardTest, EmptyListAndOutsideIdsCreateNothing) {
    testing_support::ScopedLogCapture log;
    router->OnHandleIAPEvent(std::vector<M_IAPPackage>{});
    std::vector<M_IAPPackage> walking = offer(1);
    // Joined to the boards' folder, this id would lead out of it and reach "Other/Scenes/IAP",
    // which is a registered template. The router has to refuse it by the id, as the lookup itself
    // could succeed.
    walking[0].id = "../IAP";
    router->OnHandleIAPEvent(walking);
    EXPECT_TRUE(router->dicsIAP_UI.empty());
    EXPECT_EQ(screens->transform()->children().size(), 0u);
    // Either an error or a warning satisfies this; the level is left open.
    EXPECT_GE(log.errors() + log.count(engine::LogLevel::Warn), 1);
}

TEST_F(UiManagerBoardTest, PassBoardBackActionDependsOnTheCurrentScreen) {
    M_IAPDungeon pass;
    pass.IDTab = "anese_7_day";
    router->OnHandleIAPEvent(pass, false);
    engine::GameObject* created = board("anese_7_day");
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->activeSelf());  // the template's state
    EXPECT_FALSE(shown(strip->Parent));
    auto* view = created->getComponentInChildren<IAP_Dungeon>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->iAPDungeon.IDTab, "anese_7_day");

    // Shown again for the next answer: the banner strip stays hidden while it shows.
    router->OnHandleIAPEvent(pass, false);
    EXPECT_TRUE(created->activeSelf());

    // On the home screen the back action also brings the strip back.
    view->HideUIEvent();
    EXPECT_FALSE(created->activeSelf());
    EXPECT_TRUE(shown(strip->Parent));

    // Elsewhere it only hides the board.
    router->OnHandleIAPEvent(pass, true);
    EXPECT_TRUE(created->activeSelf());
    // Hides the strip explicitly, so the last check shows that the back action left it alone on
    // the campaign screen.
    strip->showContentBanner(false);
    CacheManager::enterScene(Scene::Campaign);
    view->HideUIEvent();
    EXPECT_FALSE(created->activeSelf());
    EXPECT_FALSE(shown(strip->Parent));
}

}  // namespace
