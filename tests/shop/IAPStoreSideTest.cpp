/*
 * Checks the store's client side without a server: how a popup card shows the purchases left, how
 * packages and passes are completed from the configuration, and what the purchase manager does
 * with failed and paid purchases. Each test gets a GameManager built in SetUp, which holds the
 * configuration dictionaries and is the parent of the toasts. Configuration entries must be added
 * to it before the update functions run, because those look ids up there and fill the passed
 * object in place. Purchase results go through the shared IAPManager instance, and failures are
 * read back as toasts under the GameManager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Button.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/TempNoti.h"
#include "shop/IAPManager.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/M_IAPDungeon.h"
#include "shop/M_IAPPackage.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

engine::GameObject* childOf(engine::GameObject* parent, const char* name) {
    engine::GameObject* object = engine::GameObject::create(name);
    object->transform()->setParent(parent->transform(), false);
    return object;
}

class IAPStoreSideTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    }
    // Walks the direct children of the manager in child order and takes the text of those that
    // carry a TempNoti, so the result also tells how often and in which order toasts were added.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (engine::Transform* t : manager->transform()->children()) {
            if (auto* toast = t->gameObject()->getComponent<TempNoti>()) {
                texts.push_back(toast->tempNotiText);
            }
        }
        return texts;
    }
    GameManager* manager = nullptr;
};

TEST_F(IAPStoreSideTest, PopupCardFollowsThePurchasesLeft) {
    struct Case {
        const char* what;
        int maxBuy;
        M_IAPPackage::FreeType freeType;
        int refresh;
        bool buttonShown;
        bool interactable;
        bool soldOutShown;
        bool badge;
    };
    // With purchases left the button works, and the badge appears for free and video packages but
    // not for paid ones. With none left the refresh time decides: 3600 hides the button behind the
    // sold-out panel, while 0 keeps the button visible but untouchable and leaves the panel
    // hidden.
    const std::vector<Case> cases = {
        {"paid, some left", 1, M_IAPPackage::FreeType::NONE, 0, true, true, false, false},
        {"free, some left", 2, M_IAPPackage::FreeType::Free, 0, true, true, false, true},
        {"video, some left", 1, M_IAPPackage::FreeType::Ads, 0, true, true, false, true},
        {"none left, refreshes", 0, M_IAPPackage::FreeType::NONE, 3600, false, true, true, false},
        {"none left for good", 0, M_IAPPackage::FreeType::NONE, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh board per case keeps the button, panel and badge states of one case from leaking
        // into the next.
        engine::GameObject* board = engine::GameObject::create("Board");
        auto* card = board->addComponent<IAP_PacketPrefabs>();
        engine::GameObject* buy = childOf(board, "Buy");
        card->btn = buy->addComponent<engine::Button>();
        engine::GameObject* soldOut = childOf(board, "BG");
        // The panel starts hidden, so finding it shown later proves that the update switched it
        // on.
        soldOut->setActive(false);
        card->BG = soldOut;
        engine::GameObject* dot = childOf(board, "Dot");
        auto* badge = dot->addComponent<C_Node>();
        badge->noti = childOf(dot, "Red");
        card->noti = badge;

        M_IAPPackage package;
        package.id = "first_purchase";
        package.maxBuy = c.maxBuy;
        package.freeType = c.freeType;
        package.refresh = c.refresh;
        card->UpdateFirstPurchase(package, "first_purchase");
        EXPECT_EQ(card->package.maxBuy, c.maxBuy) << c.what;
        EXPECT_EQ(card->id, "first_purchase") << c.what;
        // The badge id joins two parts with "#"; here the package id and the second argument are
        // the same text.
        EXPECT_EQ(badge->id, "first_purchase#first_purchase") << c.what;
        EXPECT_EQ(buy->activeSelf(), c.buttonShown) << c.what;
        // Interactable and shown are separate states: in the refreshing case the button is hidden,
        // yet its interactable flag stays true.
        EXPECT_EQ(card->btn->interactable(), c.interactable) << c.what;
        EXPECT_EQ(soldOut->activeSelf(), c.soldOutShown) << c.what;
        EXPECT_EQ(badge->isShow, c.badge) << c.what;
        engine::Destroy(board);
        engine.step();
    }
}

TEST_F(IAPStoreSideTest, PackagesAreCompletedFromTheConfiguration) {
    auto configured = [this](const char* id, float cost) {
        auto package = std::make_shared<M_IAPPackage>();
        package->id = id;
        package->cost = cost;
        package->Desc = std::string(id) + "_desc";
        package->listItem = {M_ItemRes{}};
        package->maxBuy = 99;  // the configuration's count never replaces the server's
        manager->dicsInfoPacket.add(id, package);
    };
    // The configured cost decides the kind: 0.99 is a paid package, 0 a free one, and -1 one that
    // is paid for by watching a video.
    configured("sky_daily_1", 0.99f);
    configured("sky_free", 0.0f);
    configured("sky_video", -1.0f);

    // These stand for the server's answer, which brings an id and a count. The last id has no
    // configuration entry.
    std::vector<M_IAPPackage> list(4);
    const char* ids[] = {"sky_daily_1", "sky_free", "sky_video", "unknown"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].id = ids[i];
        list[i].maxBuy = 1;
    }
    testing_support::ScopedLogCapture log;
    IAP_Scenes::UpdatePacketConfig(list);
    EXPECT_EQ(list[0].Desc, "sky_daily_1_desc");
    EXPECT_EQ(list[0].freeType, M_IAPPackage::FreeType::NONE);
    EXPECT_EQ(list[0].listItem.size(), 1u);
    EXPECT_EQ(list[1].freeType, M_IAPPackage::FreeType::Free);
    EXPECT_EQ(list[2].freeType, M_IAPPackage::FreeType::Ads);
    for (const M_IAPPackage& package : list) EXPECT_EQ(package.maxBuy, 1) << package.id;
    // An id without configuration keeps its empty description and is named in the log; it does not
    // stop the others from being completed.
    EXPECT_TRUE(list[3].Desc.empty());
    EXPECT_TRUE(log.contains("unknown"));
}

TEST_F(IAPStoreSideTest, PassIsCompletedFromTheConfigurationOrLeftAsIs) {
    auto configured = std::make_shared<M_IAPDungeon>();
    configured->cost = 4.99;
    configured->listAchievment.resize(7);
    configured->listSpecialItem = {"FRA1001"};
    manager->dicsDungeon.add("anese_7_day", configured);

    M_IAPDungeon pass;
    pass.idPacket = "anese_7_day";
    // Points are the player's own progress, so completing the pass must add cost, tiers and
    // special items around them and leave the 3 untouched.
    pass.Point = 3;
    IAP_Scenes::UpdateDungeonConfig(pass);
    EXPECT_DOUBLE_EQ(pass.cost, 4.99);
    EXPECT_EQ(pass.listAchievment.size(), 7u);
    EXPECT_EQ(pass.listSpecialItem, std::vector<std::string>{"FRA1001"});
    EXPECT_EQ(pass.Point, 3);

    M_IAPDungeon unknown;
    unknown.idPacket = "nope";
    testing_support::ScopedLogCapture log;
    IAP_Scenes::UpdateDungeonConfig(unknown);
    EXPECT_GE(log.errors(), 1);
    EXPECT_TRUE(unknown.listAchievment.empty());
}

TEST_F(IAPStoreSideTest, PurchaseFailuresShowTheirReasonOnceOrTwice) {
    engine::sdk::StoreProduct product;
    product.definitionId = "sky_daily_1";
    // A cancellation gives one toast, while a declined payment gives two. The earlier toast is
    // still there at the second check, so the list then holds three texts.
    IAPManager::Instance().OnPurchaseFailed(product,
                                            engine::sdk::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(toasts(), std::vector<std::string>{"UserCancelled"});
    IAPManager::Instance().OnPurchaseFailed(product,
                                            engine::sdk::PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(toasts(),
              (std::vector<std::string>{"UserCancelled", "PaymentDeclined", "PaymentDeclined"}));
}

TEST_F(IAPStoreSideTest, PaidPurchasesOfGameProductsStayWithTheStore) {
    engine::sdk::StoreProduct product;
    // The product has no receipt, so nothing can be forwarded; it must still stay pending, because
    // finishing it would lose a paid purchase.
    product.definitionId = "anese_7_day";
    EXPECT_EQ(IAPManager::Instance().ProcessPurchase(product),
              engine::sdk::ProcessingResult::Pending);
    // A product that is not the game's is completed, so the store does not keep offering it.
    product.definitionId = "not_ours";
    EXPECT_EQ(IAPManager::Instance().ProcessPurchase(product),
              engine::sdk::ProcessingResult::Complete);
}

}  // namespace
