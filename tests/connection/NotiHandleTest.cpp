/*
 * Feeds server notices to NotiHandle::onMessage and checks their two kinds of effect. Commands
 * 37002 and 37001 light and clear badges in the NotiManager tree at once, and a parent's state
 * follows its children. Command 37003 only queues special-offer actions, which run at the next
 * GameManager::InvokeEvent_ChangeScene. The screens those actions would open are replaced by
 * callbacks that record their calls, so a case can compare both what ran and in which order. The
 * queue, the screens and the special-event flag are static and outlive a case, so TearDown resets
 * them.
 */
#include "connection/NotiHandle.h"

#include <gtest/gtest.h>

#include "connection/LoadingManager.h"
#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

// Badge commands carry their ids under "notify" and offer commands under "list", so the offer
// cases pass the key. An ec other than 0 marks a failed notice.
engine::ParamObject notify(std::int32_t cmdid, std::vector<std::string> ids, std::int16_t ec = 0,
                           const char* key = "notify") {
    engine::ParamObject params;
    params.putInt("cmdid", cmdid);
    params.putShort("ec", ec);
    params.putTextArray(key, std::move(ids));
    return params;
}

/// What the special-offer actions did, in order.
struct OfferRecorder {
    std::vector<std::string> calls;
    // The callbacks hold a pointer to this recorder, so NotiHandle::screens must be cleared before
    // the recorder is destroyed.
    void install() {
        NotiHandle::screens = {
            .ShowCheck_In = [this](bool show) { calls.push_back("checkIn " + on(show)); },
            .showBannerSpecialEvent = [this](bool show) { calls.push_back("banner " + on(show)); },
            .showText_InDuration =
                [this](const std::string& text, float seconds) {
                    // Drops the fraction of the seconds and shortens the text to whether it is the
                    // offer text, so a call for 3 seconds is recorded as "pixie 3 offer".
                    calls.push_back("pixie " + std::to_string(static_cast<int>(seconds)) +
                                    (text == NotiHandle::kPixieOfferText ? " offer" : " other"));
                },
            .SendGetInfo = [this](const std::string& id) { calls.push_back("store " + id); },
            .showBoardSpecial_Noti =
                [this](bool shown, const std::string& id) {
                    calls.push_back("board " + on(shown) + " " + id);
                },
        };
    }
    static std::string on(bool value) { return value ? "on" : "off"; }
};

class NotiHandleTest : public testing_support::EngineTest {
protected:
    // The root "home" is added by hand, and the two children are then hung under it. Both managers
    // must exist before the first message, since the cases read the badge tree and the spinner
    // from them.
    void SetUp() override {
        badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        loading = engine::GameObject::create("LoadingManager")->addComponent<LoadingManager>();
        badges->tree.add("home",
                         M_Node{.id = "home", .parents = {}, .childs = {}, .isShow = false});
        badges->UpdateTree("home#arena", "home");
        badges->UpdateTree("home#tower_of_time", "home");
        offers.install();
    }
    // The order matters: the queue is emptied while the recorder is still installed, and only then
    // are the callbacks into it dropped.
    void TearDown() override {
        GameManager::InvokeEvent_ChangeScene();  // forgets what a case left queued
        NotiHandle::screens = {};
        CacheManager::specialEvent = false;
    }
    // False for an unlit node and also for one that is not in the tree; a case that needs the
    // difference has to look the node up itself.
    bool lit(const std::string& id) const {
        const M_Node* node = badges->tree.find(id);
        return node && node->isShow;
    }

    NotiManager* badges = nullptr;
    LoadingManager* loading = nullptr;
    OfferRecorder offers;
};

TEST_F(NotiHandleTest, AddPushLightsTheTreeAndRemoveReplyClearsIt) {
    NotiHandle::onMessage(notify(37002, {"home#arena", "home#tower_of_time"}));
    EXPECT_TRUE(lit("home#arena"));
    EXPECT_TRUE(lit("home"));

    // The parent is worked out from its children: with two lit, clearing one leaves "home" lit,
    // and only clearing the second turns it off.
    NotiHandle::onMessage(notify(37001, {"home#arena"}));
    EXPECT_FALSE(lit("home#arena"));
    EXPECT_TRUE(lit("home")) << "still lit by its other child";

    NotiHandle::onMessage(notify(37001, {"home#tower_of_time"}));
    EXPECT_FALSE(lit("home"));

    // Ids the table lacks get nodes along their "#" path.
    NotiHandle::onMessage(notify(37002, {"home#dark_gate#boss"}));
    EXPECT_TRUE(lit("home#dark_gate#boss"));
    EXPECT_TRUE(lit("home"));
}

TEST_F(NotiHandleTest, ErrorCodeOrMissingIdsChangeNothing) {
    testing_support::ScopedLogCapture log;
    struct Case {
        const char* name;
        engine::ParamObject params;
    };
    // Each case breaks one thing in an otherwise working add: the error code, the key of the ids,
    // the command number, or the kind of cmdid. The last must be ignored like the others and not
    // end in an exception.
    const Case cases[] = {
        {"add with an error code", notify(37002, {"home#arena"}, 1300)},
        {"add without ids", notify(37002, {"home#arena"}, 0, "other")},
        {"unknown command", notify(37009, {"home#arena"})},
        {"cmdid of another kind",
         [] {
             engine::ParamObject params;
             params.putText("cmdid", "37002");
             return params;
         }()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        NotiHandle::onMessage(test.params);
        EXPECT_FALSE(lit("home#arena"));
        EXPECT_FALSE(lit("home"));
    }
    EXPECT_TRUE(log.contains("notify error 1300"));

    // The badge is lit first, because a failed remove could not be told from a successful one on a
    // badge that is already off.
    NotiHandle::onMessage(notify(37002, {"home#arena"}));
    NotiHandle::onMessage(notify(37001, {"home#arena"}, 1300));
    EXPECT_TRUE(lit("home#arena"));
}

TEST_F(NotiHandleTest, ClientComputedIdsAreNotTakenFromTheServer) {
    badges->UpdateTree("home#tavern", "home");
    testing_support::ScopedLogCapture log;
    // Ids are filtered one by one: the two refused ones are logged, and the third in the same
    // message still lights its badge.
    NotiHandle::onMessage(notify(37002, {"tavern", "blacksmith#gem", "home#arena"}));
    EXPECT_TRUE(lit("home#arena"));
    // A refused id must not even get a node, although unknown ids from the server otherwise do.
    EXPECT_EQ(badges->tree.find("blacksmith#gem"), nullptr);
    EXPECT_TRUE(log.contains("[NOTI] Warning: tavern"));
    EXPECT_TRUE(log.contains("[NOTI] Warning: blacksmith#gem"));
}

TEST_F(NotiHandleTest, SpecialOffersWaitForTheNextExitFromAFight) {
    struct Case {
        const char* name;
        std::vector<std::string> list;
        std::vector<std::string> expected;
        bool spinner;
    };
    // The lists are traced in the order of the calls. "welcome" opens the check-in and each pack
    // asks the store for its id; the banner comes after those, and a christmas board after the
    // banner. With an offer_rizirez id in the list the others are left out: neither the check-in
    // nor pack_7 appears, and the spinner is left on.
    const Case cases[] = {
        {"welcome and a pack",
         {"welcome", "pack_7"},
         {"checkIn on", "store pack_7", "banner on"},
         false},
        {"rizirez wins over the others",
         {"welcome", "offer_rizirez_2", "pack_7"},
         {"pixie 3 offer", "store offer_rizirez_2", "banner on"},
         true},
        {"christmas board opens too",
         {"pack_7", "christmas_2025"},
         {"store pack_7", "store christmas_2025", "banner on", "board on christmas_2025"},
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        offers.calls.clear();
        // The rizirez case leaves the spinner on, which would make the next case fail.
        loading->Hide();
        NotiHandle::onMessage(notify(37003, test.list, 0, "list"));
        // The flag is set when the notice arrives, before any of its actions has run.
        EXPECT_TRUE(CacheManager::specialEvent);
        EXPECT_TRUE(offers.calls.empty()) << "nothing before the fight ends";

        GameManager::InvokeEvent_ChangeScene();
        EXPECT_EQ(offers.calls, test.expected);
        EXPECT_EQ(loading->isLoading(), test.spinner);

        offers.calls.clear();
        GameManager::InvokeEvent_ChangeScene();
        EXPECT_TRUE(offers.calls.empty()) << "the actions run once";
    }
}

TEST_F(NotiHandleTest, TwoNoticesBeforeAFightBothRunAndAnEmptyListQueuesNothing) {
    NotiHandle::onMessage(notify(37003, {"pack_1"}, 0, "list"));
    NotiHandle::onMessage(notify(37003, {"pack_2"}, 0, "list"));
    GameManager::InvokeEvent_ChangeScene();
    // Each notice queues its own full set of actions, in order of arrival, so the banner is shown
    // twice and the second notice does not replace the first.
    EXPECT_EQ(offers.calls,
              (std::vector<std::string>{"store pack_1", "banner on", "store pack_2", "banner on"}));

    offers.calls.clear();
    NotiHandle::onMessage(notify(37003, {}, 0, "list"));
    EXPECT_FALSE(CacheManager::specialEvent);
    GameManager::InvokeEvent_ChangeScene();
    EXPECT_TRUE(offers.calls.empty());

    // The ids are present here, so only the error code can be what keeps the offer out of the
    // queue.
    NotiHandle::onMessage(notify(37003, {"pack_3"}, 1300, "list"));
    EXPECT_FALSE(CacheManager::specialEvent);
    GameManager::InvokeEvent_ChangeScene();
    EXPECT_TRUE(offers.calls.empty());
}

}  // namespace
