#pragma once
// The campaign map over a small home scene: two chapters in the tables (chapter 0 with six
// stations, the last a boss; chapter 1 with two), the map's templates, a recorder in place of
// the server door and answers through the campaign handler.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "connection/LoadingManager.h"
#include "data/ServerRequests.h"
#include "modes/CampaignUI.h"
#include "modes/M_Area.h"
#include "modes/campaign/HandleCampaign.h"
#include "platform/net/ParamObject.h"
#include "shell/RouterFixture.h"
#include "support/game/ServerDoors.h"

namespace campaign_test {

struct SentRequest {
    std::string extension;
    engine::ParamObject params;
};

inline engine::ParamObject json(std::string_view text) {
    std::string error;
    auto parsed = engine::ParamObject::fromAnnotatedJson(text, &error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? std::move(*parsed) : engine::ParamObject{};
}

class CampaignFixture : public shell_test::RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        addChapter(6);
        addChapter(2);
        CampaignUI::registerTemplates();
        loading = engine::GameObject::create("Loading")->addComponent<LoadingManager>();
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& params) {
                sent.push_back({extension, params});
            });
    }
    void TearDown() override {
        testing_support::replaceDoor(previousDoor);
        RouterFixture::TearDown();
    }

    void addChapter(int stations) {
        auto chapter = std::make_shared<M_Area>();
        const int number = static_cast<int>(manager->AreaDict.size());
        chapter->name = "chapter " + std::to_string(number);
        for (int k = 0; k < stations; ++k) {
            auto station = std::make_shared<M_Station>();
            station->idStation = k;
            station->name = std::to_string(number + 1) + "-" + std::to_string(k + 1);
            station->bossMode = k + 1 == stations;
            station->terrain = "MAP_" + std::to_string(k);
            M_Character enemy;
            enemy.id = "E" + std::to_string(number) + std::to_string(k);
            station->enemyTeam = {enemy};
            chapter->listStation.add(k, station);
        }
        manager->AreaDict.add(number, chapter);
    }
    M_Station& station(int area, int number) { return *CampaignUI::stationAt(area, number); }
    /// The stars of chapter `area`'s stations, in order.
    void setStars(int area, const std::vector<int>& stars) {
        for (std::size_t k = 0; k < stars.size(); ++k)
            station(area, static_cast<int>(k)).star = stars[k];
    }

    static void receive(std::string_view text) { HandleCampaign::onMessage(json(text)); }
    /// The 22001 answer for `area`, `current` and the listed {station, star} pairs.
    static void answerPosition(int area, int current, std::string_view list = "[]") {
        receive(R"({"cmdid": 22001, "ec:short": 0, "area": )" + std::to_string(area) +
                R"(, "station": )" + std::to_string(current) + R"(, "list": )" + std::string(list) +
                "}");
    }
    /// Opens the map through the router and answers its 22001.
    CampaignUI& openMap(int area, int current, std::string_view list = "[]") {
        router->showCampaign(true);
        answerPosition(area, current, list);
        engine.step();
        return *CampaignUI::instance;
    }
    std::vector<SentRequest> requests(std::int32_t cmdid) const {
        std::vector<SentRequest> found;
        for (const SentRequest& request : sent)
            if (request.params.getInt("cmdid") == cmdid) found.push_back(request);
        return found;
    }

    LoadingManager* loading = nullptr;
    std::vector<SentRequest> sent;
    ServerRequests::Door previousDoor;
};

}  // namespace campaign_test
