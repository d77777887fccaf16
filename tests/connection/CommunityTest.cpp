// The community popup and the terms buttons: each opens its configured page; the community
// buttons also report their quest step and switch their badge off.
#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "connection/Community.h"
#include "connection/HandleUserInfo.h"
#include "connection/SettingsScreens.h"
#include "connection/Term_Privacy.h"
#include "data/ServerRequests.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Templates.h"
#include "shell/NotiManager.h"
#include "shell/UiManager.h"
#include "support/game/ServerDoors.h"

namespace {

using connection_test::ConnectionFixture;
using testing_support::ScopedLogCapture;

class CommunityTest : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        makeManager<NotiManager>("NotiManager");
        auto pages = engine::ParamObject::fromJson(R"({"community_social": "https://s.test/q",
            "community_forum": "https://f.test/q", "community_chat": "https://c.test/q",
            "terms_of_service": "https://t.test/terms"})");
        ASSERT_TRUE(pages);
        engine::config::replaceForTests("pages", *pages);
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& params) {
                sent.push_back({extension, params});
            });
        registerSettingsScreens();
    }
    void TearDown() override {
        testing_support::replaceDoor(previousDoor);
        HandleUserInfo::screens = {};
        engine::config::reset();
        engine::config::setFolder("config");
        ConnectionFixture::TearDown();
    }
    static const std::vector<std::string>& opened() {
        return engine::sdk::services().device.openedUrls();
    }

    struct Sent {
        std::string extension;
        engine::ParamObject params;
    };
    std::vector<Sent> sent;
    ServerRequests::Door previousDoor;
};

TEST_F(CommunityTest, EachButtonOpensItsPageReportsItsStepAndClearsItsBadge) {
    struct Case {
        void (Community::*button)();
        const char* page;
        const char* step;
        const char* badge;
    };
    auto* popup = engine::Instantiate("Scenes/Community")->getComponent<Community>();
    ASSERT_NE(popup, nullptr);
    for (const Case& c :
         {Case{&Community::onFB, "https://s.test/q", "all15", "btn_community#facebook"},
          Case{&Community::onReddit, "https://f.test/q", "all16", "btn_community#reddit"},
          Case{&Community::onDiscord, "https://c.test/q", "all17", "btn_community#discord"}}) {
        SCOPED_TRACE(c.step);
        NotiManager::instance->RecNoti(true, {c.badge});
        ASSERT_TRUE(NotiManager::instance->isLit(c.badge));
        sent.clear();
        (popup->*c.button)();
        ASSERT_FALSE(opened().empty());
        EXPECT_EQ(opened().back(), c.page);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].extension, "quest");
        EXPECT_EQ(sent[0].params.getInt("cmdid"), 34003);
        EXPECT_EQ(sent[0].params.getText("id"), c.step);
        EXPECT_FALSE(NotiManager::instance->isLit(c.badge));
    }
    EXPECT_EQ(opened().size(), 3u);
}

TEST_F(CommunityTest, BackClosesThePopupAndBringsTheHomeBaseBack) {
    auto* router = makeManager<UiManager>("UiManager");
    engine::GameObject* home = engine::GameObject::create("HomeScene");
    router->HomeScene = home;
    engine::GameObject* root = engine::Instantiate("Scenes/Community");
    ASSERT_NE(root, nullptr);
    router->CanvasStaticsFullScenePopup(root, true);
    ASSERT_FALSE(home->activeSelf());
    root->getComponent<Community>()->onBack();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(home->activeSelf());
}

TEST_F(CommunityTest, BothTermsButtonsOpenTheTermsPageAndAMissingAddressOpensNothing) {
    auto* terms = engine::Instantiate("Scenes/Setting")->getComponent<Term_Privacy>();
    ASSERT_NE(terms, nullptr);
    terms->TermBtn();
    terms->PrivacyBtn();
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://t.test/terms", "https://t.test/terms"}));

    engine::config::replaceForTests("pages", engine::ParamObject());
    ScopedLogCapture log;
    terms->TermBtn();
    EXPECT_EQ(opened().size(), 2u);
    EXPECT_TRUE(log.contains("terms_of_service"));
}

}  // namespace
