// The tavern's confirm box: the question of each form, the diamonds held, and the confirm
// button's one action sending its request.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "data/C_Util.h"
#include "data/ServerRequests.h"
#include "heroes/M_CelestialBeast.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/ConfirmBox.h"
#include "shop/ElementBox.h"
#include "shop/KingdomBox.h"
#include "support/LogCapture.h"
#include "support/game/ServerDoors.h"

namespace {

using shell_test::ShellFixture;

struct Sent {
    std::string extension;
    int cmdid;
    std::string id;
};

class ConfirmBoxTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        GameManager::setLocalization(&terms);
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& request) {
                sent.push_back({extension, request.getInt("cmdid"), request.getText("id")});
            });
        CacheManager::Moneys.Init();
        auto diamonds = std::make_shared<M_MoneyCache>();
        diamonds->id = "MON1000";
        diamonds->amount = 12500;
        CacheManager::Moneys.Add(diamonds);
        box = ConfirmBox::build(engine::Template("", nullptr, ""))->getComponent<ConfirmBox>();
    }
    void TearDown() override {
        testing_support::replaceDoor(std::move(previousDoor));
        CacheManager::Clear();
        GameManager::setLocalization(nullptr);
        ShellFixture::TearDown();
    }
    template <class Box>
    static Box* makeBox() {
        return engine::GameObject::create("Box")->addComponent<Box>();
    }

    engine::Localization terms{std::filesystem::path(QUORLITH_FIXTURES_DIR) / "shell" /
                               "RewardTerms"};
    ServerRequests::Door previousDoor;
    std::vector<Sent> sent;
    ConfirmBox* box = nullptr;
};

TEST_F(ConfirmBoxTest, EachChangeFormAsksWithItsPriceAndSendsTheChangeOfItsBox) {
    auto* element = makeBox<ElementBox>();
    element->m_Element = std::make_shared<M_Element>();
    element->m_Element->id = "E2";
    element->m_Element->costChange.add("MON1000", 300);
    auto* kingdom = makeBox<KingdomBox>();
    kingdom->m_Kingdom = std::make_shared<M_Kingdom>();
    kingdom->m_Kingdom->id = "K1";
    kingdom->m_Kingdom->costChange.add("MON1002", 7);  // no diamond price: 0
    kingdom->m_Kingdom->costChange.add("MON1000", 500);

    const struct {
        const char* form;
        std::string question;
        std::string id;
    } cases[] = {
        {"element", "Spend 300 diamonds to change the element to Ice?", "E2"},
        {"kingdom", "Spend 500 diamonds to change the kingdom to Forest Realm?", "K1"},
    };
    for (const auto& c : cases) {
        sent.clear();
        if (std::string(c.form) == "element") {
            box->setChangeKingdomData(*kingdom);  // replaced by the next form
            box->setChangeElementData(*element);
        } else {
            box->setChangeKingdomData(*kingdom);
        }
        EXPECT_EQ(box->content->text(), c.question) << c.form;
        EXPECT_EQ(box->quantity->text(), C_Util::formatMoneyByText(12500)) << c.form;
        EXPECT_TRUE(sent.empty()) << "nothing is sent before the confirm";
        box->confirmBtn->click();
        ASSERT_EQ(sent.size(), 1u) << c.form;
        EXPECT_EQ(sent[0].extension, "hero");
        EXPECT_EQ(sent[0].cmdid, 16016);
        EXPECT_EQ(sent[0].id, c.id);
    }
}

TEST_F(ConfirmBoxTest, ChoosingABeastAsksWithItsFirstSelectionCost) {
    M_CelestialBeast beast;
    beast.id = "CEL001";
    beast.name = "Azure Drake";
    M_ItemRes cost;
    cost.id = "MON1000";
    cost.amount = 800;
    beast.itSelect.push_back(cost);
    box->setSelectCelestialBeast(beast);
    EXPECT_EQ(box->content->text(), "Spend 800 Diamond to choose Azure Drake ?");
    box->confirmBtn->click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].extension, "celestial");
    EXPECT_EQ(sent[0].cmdid, 27002);
    EXPECT_EQ(sent[0].id, "CEL001");
}

TEST_F(ConfirmBoxTest, ABeastWithoutASelectionCostLeavesTheBoxAsItWas) {
    auto* element = makeBox<ElementBox>();
    element->m_Element = std::make_shared<M_Element>();
    element->m_Element->id = "E2";
    box->setChangeElementData(*element);
    const std::string before = box->content->text();
    M_CelestialBeast beast;
    beast.id = "CEL000";
    testing_support::ScopedLogCapture log;
    box->setSelectCelestialBeast(beast);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(box->content->text(), before);
    box->confirmBtn->click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].extension, "hero");  // still the element change
}

}  // namespace
