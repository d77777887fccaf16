#pragma once
// The profile fixture with the friends feature registered, a recorder in place of the
// server, and the friends screen built into a popup of its own (hidden until opened).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/ProfileFixture.h"
#include "data/CacheManager.h"
#include "data/ServerRequests.h"
#include "items/bag/BagHandle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "social/FriendHandle.h"
#include "social/FriendSetting.h"
#include "social/FriendStartup.h"
#include "social/FriendUI.h"
#include "social/NodeAddFriend.h"
#include "social/NodeFriendBlocked.h"
#include "social/NodeFriendRequest.h"
#include "support/game/ServerDoors.h"

namespace social_test {

using connection_test::reply;

struct Sent {
    std::string extension;
    engine::ParamObject params;
};

class FriendFixture : public connection_test::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        GameManager::setLocalization(&friendTerms);
        CacheManager::Moneys.Init();
        registerFriendFeatures();
        for (const char* parent : {"friends_fr_id", "friends_sar_id"}) {
            M_Node node;
            node.id = parent;
            NotiManager::instance->tree.tryAdd(parent, node);
        }
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& params) {
                sent.push_back({extension, params});
            });
        popup = engine::GameObject::create<engine::RectTransform>("DialogFriend");
        popup->setActive(false);
        FriendUI::build(*popup);
    }

    void TearDown() override {
        testing_support::replaceDoor(previousDoor);
        BagHandle::screens = {};
        CacheManager::Moneys.Clear();
        ProfileFixture::TearDown();
    }

    /// Shows the screen, as the header's friend button does, and forgets what it sent.
    FriendUI& open() {
        popup->setActive(true);
        sent.clear();
        return *FriendUI::instance;
    }

    std::vector<std::int32_t> cmdids() const {
        std::vector<std::int32_t> numbers;
        for (const Sent& request : sent) numbers.push_back(request.params.getInt("cmdid"));
        return numbers;
    }

    static void receive(const std::string& annotatedJson) {
        FriendHandle::onMessage(reply(annotatedJson));
    }

    /// A short player entry, as the block, request, search and suggestion lists send it.
    static std::string player(std::int64_t uid, const std::string& name) {
        return R"({"uid:long": )" + std::to_string(uid) + R"(, "name": ")" + name +
               R"(", "level": 3, "power": 900, "avatar": "A1", "gender": 0, "frame": 0})";
    }
    /// A reply of cmdid with "ec" 0 and these entries as its "list".
    static std::string listReply(std::int32_t cmdid, const std::vector<std::string>& entries) {
        std::string list;
        for (const std::string& entry : entries) list += (list.empty() ? "" : ", ") + entry;
        return R"({"cmdid": )" + std::to_string(cmdid) + R"(, "ec:short": 0, "list": [)" + list +
               "]}";
    }

    /// A touch on the button: false when it is missing or does not respond.
    static bool tap(const engine::ObjRef<engine::Button>& button) {
        return button.get() && button->click();
    }

    std::vector<Sent> sent;
    engine::GameObject* popup = nullptr;
    engine::Localization friendTerms{std::filesystem::path(QUORLITH_FIXTURES_DIR) / "social" /
                                     "friends-l10n"};

private:
    ServerRequests::Door previousDoor;
};

}  // namespace social_test
