#pragma once
// The store fixture with the badge tree, the shipped terms and the templates of the event
// banners, the welcome-gift cards and the referral rows. Requests of the extensions "event"
// and "invite" are read back from their log lines; answers go through HandleEvent.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "data/QuickFunction.h"
#include "modes/events/HandleEvent.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shop/EventBannerPrf.h"
#include "shop/giftPrf.h"
#include "shop/referralPrf.h"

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
    }
    void TearDown() override {
        QuickFunction::resetGuard();
        GameManager::setLocalization(nullptr);
        StoreFixture::TearDown();
    }

    /// The dumps of the requests sent under the extension, oldest first.
    std::vector<std::string> requests(const std::string& extension) const {
        std::vector<std::string> found;
        const std::string marker = extension + " request: ";
        for (const auto& line : log.lines())
            if (line.message.rfind(marker, 0) == 0) found.push_back(line.message);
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
};

}  // namespace shop_test
