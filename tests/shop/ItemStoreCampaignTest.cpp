// The star shop's offer card: the price text and the look of each reward kind, and the
// detail box it opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/C_Util.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "items/M_ItemPiece.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/CellTemplates.h"
#include "shell/ShellFixture.h"
#include "shell/rewardPrf.h"
#include "shop/ItemStoreCampaign.h"

namespace {

M_ItemStoreCampaign offerOf(const std::string& rewardId, std::int64_t amount, std::int64_t cost) {
    M_ItemStoreCampaign offer;
    offer.name = "offer " + rewardId;
    offer.cost.id = "MON1013";
    offer.cost.amount = cost;
    offer.reward.id = rewardId;
    offer.reward.amount = amount;
    return offer;
}

class ItemStoreCampaignTest : public shell_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        registerCellTemplates();
        auto piece = std::make_shared<M_ItemPiece>();
        piece->id = "FRA001";
        piece->name = "Ardan fragment";
        manager->ListItemPieceDic = {};
        manager->ListItemPieceDic.add("FRA001", piece);
        card = makeCard();
    }
    void TearDown() override {
        ItemStoreCampaign::showDetail = nullptr;
        ShellFixture::TearDown();
    }
    static ItemStoreCampaign* makeCard() {
        engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("Card");
        auto* made = root->addComponent<ItemStoreCampaign>();
        engine::GameObject* icon = engine::Instantiate("Prefabs/rewardPrf", root->transform());
        made->itemRewardPrf = icon->getComponent<rewardPrf>();
        made->cost =
            engine::GameObject::create<engine::RectTransform>("Cost")->addComponent<engine::Text>();
        return made;
    }
    template <class Tile>
    bool drawn() const {
        auto* tile = card->itemRewardPrf->gameObject()->getComponentInChildren<Tile>(true);
        return tile && tile->gameObject()->activeInHierarchy();
    }
    ItemStoreCampaign* card = nullptr;
};

TEST_F(ItemStoreCampaignTest, EachRewardKindIsDrawnWithItsLook) {
    const struct {
        const char* id;
        bool hero, equipment, fragment, gem, icon;
    } cases[] = {
        {"T001", true, false, false, false, false},    {"EQU001", false, true, false, false, false},
        {"FRA001", false, false, true, false, false},  {"GEM001", false, false, false, true, false},
        {"MON1001", false, false, false, false, true}, {"EXP", false, false, false, false, false}};
    for (const auto& c : cases) {
        card = makeCard();
        card->SetDataItem(offerOf(c.id, 1500, 12000));
        EXPECT_EQ(card->cost->text(), C_Util::formatMoneyByText(12000)) << c.id;
        EXPECT_EQ(drawn<C_HeroLH>(), c.hero) << c.id;
        EXPECT_EQ(drawn<ItemPrefab>(), c.equipment) << c.id;
        EXPECT_EQ(drawn<ItemPiece>(), c.fragment) << c.id;
        EXPECT_EQ(drawn<GemPrf>(), c.gem) << c.id;
        if (c.icon) {
            EXPECT_EQ(card->itemRewardPrf->Value->text(), C_Util::formatMoneyByText(1500));
            EXPECT_TRUE(card->itemRewardPrf->Icon->gameObject()->activeSelf());
        }
    }
}

TEST_F(ItemStoreCampaignTest, TouchingACardWithAnOfferOpensItsDetail) {
    std::string opened;
    ItemStoreCampaign::showDetail = [&opened](const M_ItemStoreCampaign& offer) {
        opened = offer.name;
    };
    card->OnTouchItem();
    EXPECT_EQ(opened, "") << "no offer yet";
    card->SetDataItem(offerOf("MON1001", 10, 5));
    card->OnTouchItem();
    EXPECT_EQ(opened, "offer MON1001");
}

}  // namespace
