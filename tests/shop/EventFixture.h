#pragma once
// The store fixture with the badge tree, the shipped terms and the templates of the event
// banners, the welcome-gift cards and the referral rows. Requests of the extensions "event"
// and "invite" are recorded at the request door as dumps; answers go through HandleEvent.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "StoreFixture.h"
#include "data/QuickFunction.h"
#include "data/ServerRequests.h"
#include "modes/events/HandleEvent.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shop/EventBannerPrf.h"
#include "shop/giftPrf.h"
#include "shop/referralPrf.h"
#include "support/game/ServerDoors.h"

namespace shop_test {

class EventFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        GameManager::setLocalization(&terms);
        QuickFunction::resetGuard();
        engine::Templates::add(EventBannerPrf::kTemplate, &EventBannerPrf::build);
        engine::Templates::add(giftPrf::kTemplate, &giftPrf::build);
        engine::Templates::add(referralPrf::kTemplate, &referralPrf::build);
        badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        for (const char* id : {"btn_gift_login", "events", "event2"}) badges->UpdateTree(id, "");
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& request) {
                sentRequests.emplace_back(extension, extension + " request: " + request.dump());
            });
    }
    void TearDown() override {
        testing_support::replaceDoor(std::move(previousDoor));
        QuickFunction::resetGuard();
        GameManager::setLocalization(nullptr);
        StoreFixture::TearDown();
    }

    /// The dumps of the requests sent under the extension, oldest first.
    std::vector<std::string> requests(const std::string& extension) const {
        std::vector<std::string> found;
        for (const auto& [sentTo, dump] : sentRequests)
            if (sentTo == extension) found.push_back(dump);
        return found;
    }
    int sentOf(const std::string& extension, int cmdid) const {
        int count = 0;
        for (const std::string& dump : requests(extension))
            count += dump.find("cmdid: " + std::to_string(cmdid)) != std::string::npos;
        return count;
    }
    static engine::ParamObject answer(int cmdid, short ec = 0) {
        engine::ParamObject made;
        made.putInt("cmdid", cmdid);
        made.putShort("ec", ec);
        return made;
    }
    static void reply(const engine::ParamObject& params) { HandleEvent::onMessage(params); }
    /// The reward ids an open reward popup lists, in order.
    static std::vector<std::string> rewardIds(const RewardConditions& popup) {
        std::vector<std::string> ids;
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* object) {
            if (auto* cell = object->getComponent<rewardPrf>()) ids.push_back(cell->m_itemRes.id);
            for (engine::Transform* child : object->transform()->children())
                walk(child->gameObject());
        };
        walk(popup.gameObject());
        return ids;
    }

    engine::Localization terms{std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" /
                               "Localization"};
    NotiManager* badges = nullptr;
    std::vector<std::pair<std::string, std::string>> sentRequests;  // extension, dump

private:
    ServerRequests::Door previousDoor;
};

}  // namespace shop_test
