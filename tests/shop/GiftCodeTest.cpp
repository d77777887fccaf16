// The home header's gift-code panel: its form check and request, and the reward view of an
// answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ShopStartupInPlace.h"
#include "battle/RewardConditions.h"
#include "connection/HandleUserInfo.h"
#include "platform/net/ParamArray.h"
#include "platform/ui/InputField.h"
#include "shell/CellTemplates.h"
#include "shell/HomeSceneFixture.h"
#include "shell/TempNoti.h"
#include "shell/rewardPrf.h"
#include "shop/GiftCode.h"
#include "shop/GiftCodeReward.h"

namespace {

/// The home header's gift-code popup, opened from its button, with the shop's start-up hooks
/// and the shipped terms.
class GiftCodeTest : public shell_test::HomeSceneFixture {
protected:
    // Opens the gift-code popup from the home header and checks its form, the clearing of its
    // input and the two displays of a gift answer. SetUp needs its order: the home must be built
    // before the header's button can open the popup, and the two components are then looked up
    // inside that popup. The tests read results back from the object tree, as toasts under the
    // manager and as reward icons under a popup or the view.
    void SetUp() override {
        HomeSceneFixture::SetUp();
        registerCellTemplates();
        shopStartup.emplace();
        buildHome();
        GameManager::setLocalization(&shippedTerms);
        header().openGiftCodeReward();
        popup = header().giftCodeReward.get();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->activeInHierarchy());
        view = popup->getComponent<GiftCodeReward>();
        panel = popup->getComponentInChildren<GiftCode>(true);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The shop hooks go first, the reverse of SetUp, while the home they were set up for still
        // exists.
        shopStartup.reset();
        HomeSceneFixture::TearDown();
    }
    // Texts come in child order, so the refusal test can tell the first toast from the second by
    // index.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (engine::Transform* t : manager->transform()->children())
            if (auto* toast = t->gameObject()->getComponent<TempNoti>())
                texts.push_back(toast->tempNotiText);
        return texts;
    }
    static std::vector<RewardConditions*> popups() {
        std::vector<RewardConditions*> all;
        engine::findObjectsOfType(all, true);
        // An object flagged for destruction can still be found until it is removed, so it is left
        // out of the count.
        std::erase_if(all, [](RewardConditions* p) { return p->gameObject()->isDestroyFlagged(); });
        return all;
    }
    // Looks at all the reward icons and climbs from each one towards the root, keeping its id only
    // if the climb passes through the given popup. Icons of the view or of another popup end at a
    // null parent and add nothing.
    static std::vector<std::string> rewardIds(const RewardConditions& shown) {
        std::vector<rewardPrf*> icons;
        engine::findObjectsOfType(icons, true);
        std::vector<std::string> ids;
        for (rewardPrf* icon : icons)
            for (engine::Transform* up = icon->transform(); up; up = up->parent())
                if (up == shown.transform()) {
                    ids.push_back(icon->m_itemRes.id);
                    break;
                }
        return ids;
    }
    // A successful answer to command 1015 with five gifts, whose ids differ in prefix so that a
    // test can see which kinds a display leaves out.
    static engine::ParamObject giftAnswer() {
        engine::ParamObject made;
        made.putInt("cmdid", 1015);
        made.putShort("ec", 0);
        engine::ParamArray gifts;
        for (const auto& [id, amount] : std::vector<std::pair<std::string, std::int64_t>>{
                 {"MON1000", 50}, {"EQU001", 1}, {"SPI001", 2}, {"FRA001", 3}, {"T1001", 1}}) {
            engine::ParamObject gift;
            gift.putText("id", id);
            gift.putLong("amount", amount);
            gifts.addObject(gift);
        }
        made.putArray("gift", gifts);
        return made;
    }
    engine::Localization shippedTerms{std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" /
                                      "Localization"};
    // Optional, so that the hooks start after the base SetUp and end before the base TearDown
    // instead of living as long as the fixture.
    std::optional<shop_test::ShopStartupInPlace> shopStartup;
    engine::GameObject* popup = nullptr;
    GiftCodeReward* view = nullptr;
    GiftCode* panel = nullptr;
};

TEST_F(GiftCodeTest, EmptyAndSpacedCodesAreRefusedAndOneCharacterIsSentAsTyped) {
    ASSERT_NE(panel, nullptr);
    // The result is the key of the refusal text, and an empty result means the code may be sent. A
    // space counts as a wrong format at the end as well as in the middle.
    EXPECT_EQ(GiftCode::refusalOf(""), "C1604");
    EXPECT_EQ(GiftCode::refusalOf("ABC "), "C1605");
    EXPECT_EQ(GiftCode::refusalOf("A B"), "C1605");
    EXPECT_EQ(GiftCode::refusalOf("x"), "");

    // The input is still empty here, which gives the first toast; the trailing space below gives
    // the second.
    panel->sendGiftCode();
    panel->ipf.get()->setText("CODE1 ");
    panel->sendGiftCode();
    EXPECT_EQ(panel->ipf.get()->text(), "CODE1 ");  // refused: kept for correcting
    const std::vector<std::string> refusals = toasts();
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0], "You have not entered a Redemption Code");
    EXPECT_EQ(refusals[1], "Invalid Redemption Code Format");

    panel->ipf.get()->setText("x");
    panel->sendGiftCode();
    EXPECT_EQ(panel->ipf.get()->text(), "");  // sent (the request is checked end to end)
    // Still the two earlier refusals, so sending "x" raised no toast of its own.
    EXPECT_EQ(toasts().size(), 2u);
}

TEST_F(GiftCodeTest, EachShowingClearsTheInput) {
    panel->ipf.get()->setText("LEFT");
    // Hiding and showing again is what clears the field; the text was set while the popup was
    // already open.
    popup->setActive(false);
    popup->setActive(true);
    EXPECT_EQ(panel->ipf.get()->text(), "");
}

TEST_F(GiftCodeTest, TheAnswerPopupShowsMoneySpecialItemsAndFragmentsAndTheViewListsAll) {
    HandleUserInfo::onMessage(giftAnswer());
    // The same answer goes in by two routes: the message handler opens the popup, while setData
    // fills the view directly. One popup in all shows that setData opens none.
    view->setData(giftAnswer());
    const auto open = popups();
    ASSERT_EQ(open.size(), 1u);
    const std::vector<std::string> shown = rewardIds(*open.front());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "EQU001"), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "T1001"), 0);
    for (const char* kept : {"MON1000", "SPI001", "FRA001"})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), kept), 1) << kept;

    int icons = 0;
    // The comparison yields 0 or 1, so the sum counts the children that carry an icon. All five
    // gifts are here, including the two the popup left out.
    for (engine::Transform* t : view->content.get()->transform()->children())
        icons += t->gameObject()->getComponent<rewardPrf>() != nullptr;
    EXPECT_EQ(icons, 5);
}

}  // namespace
