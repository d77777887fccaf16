// The client binary against the in-process local server with the hero scenario and scripted
// bag and equip replies, tapped through with the input script: from the hero's detail screen
// an empty slot's list, choosing and equipping a piece, socketing a gem into it and
// enhancing it with a fodder piece, with a screenshot after each reply.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "devserver/Scenario.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kScript = R"(wait-scene HomeGame
wait 60
tap 90 670              # the header's "Heroes"
wait-screen HeroLibrary
wait 10
tap 90 380              # the first card
wait-screen HeroAcademy
wait 20
screenshot detail
tap 995 400             # the empty slot 4
wait 20
screenshot choose-list
tap 1180 330            # the first row's "use"
wait 10
screenshot previewed
tap 1200 200            # "Equip"
wait 40
screenshot equipped
tap 995 400             # the filled slot 4
wait 20
screenshot item-info
tap 500 290             # the gem socket
wait 20
screenshot gem-list
tap 1180 335            # the first gem's "use"
wait 10
tap 1190 160            # "Socket"
wait 40
screenshot socketed
tap 490 670             # "Enhance"
wait 40
screenshot enhance-offer
tap 755 435             # the fodder piece
wait 10
screenshot fodder-picked
tap 1130 660            # "Enhance" in the box
wait 40
screenshot enhanced
)";

// Two star-2 pieces of slot 4 and one star-1 fodder piece.
constexpr const char* kEquips = R"({"ec:short": 0, "list": [
    {"hash": "bag-4", "id": "E204", "level": 1, "count": 1, "star": 2, "exp": 0},
    {"hash": "bag-6", "id": "E104", "level": 1, "count": 1, "star": 1, "exp": 0}]})";
constexpr const char* kGems = R"({"ec:short": 0, "listS": [
    {"idS": "G001", "hashS": "gem-1", "levelS": 2, "countS": 2}]})";
constexpr const char* kOffer = R"({"ec:short": 0, "expWU": 0, "list_hammer": [], "listW": [
    {"hashW": "bag-6", "idW": "E104", "levelW": 1, "starW": 1, "countW": 1, "fisW": 150}]})";

class EquipmentEndToEnd : public ::testing::Test {
protected:
    void startServer() {
        const std::filesystem::path source = QUORLITH_SOURCE_DIR;
        std::string error;
        auto scenario =
            devserver::loadScenarioFile(source / "tools/devserver/scenarios/heroes.json", &error);
        ASSERT_TRUE(scenario) << error;
        const auto script = [&](const char* extension, int cmdid, std::string reply) {
            scenario->replies[{extension, cmdid}].steps = {
                devserver::ScriptedStep{.replyJson = std::move(reply)}};
        };
        script("bag", 20025, kEquips);
        script("bag", 20002, kGems);
        script("hero", 16005, R"({"ec:short": 0, "hashW": "worn-4"})");
        script("bag", 20004, R"({"ec:short": 0, "hashS": "gem-in-4"})");
        script("bag", 20001, kOffer);
        script("bag", 20003, R"({"ec:short": 0, "list": []})");
        const auto key = devserver::loadLoginCipherKey(source / "config/cipher.json", &error);
        ASSERT_TRUE(key) << error;
        server = std::make_unique<devserver::DevServer>(std::move(*scenario),
                                                        devserver::DevServerDef{.cipherKey = *key});
        ASSERT_TRUE(server->start(&error)) << error;
    }
    std::vector<devserver::ReceivedRequest> requestsOf(const char* extension, int cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == extension && request.cmdid == cmdid) found.push_back(request);
        return found;
    }

    testing_support::ScopedTempFolder folder;
    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(EquipmentEndToEnd, ASlotIsFilledItsPieceSocketedAndEnhanced) {
    startServer();
    if (HasFatalFailure()) return;
    auto arguments = headlessArguments(folder);
    const std::string path = (folder / "script.txt").string();
    std::ofstream(path) << kScript;
    arguments.insert(arguments.end(), {"--server", serverArgument(*server), "--seconds", "120",
                                       "--input-script", path});
    const Outcome run = runClient(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    for (const char* own : {"item panel:", "enhancement:", "hero detail:"})
        EXPECT_EQ(run.output.find(own), std::string::npos) << own;

    const auto equip = requestsOf("hero", 16005);
    ASSERT_EQ(equip.size(), 1u) << run.output;
    EXPECT_EQ(equip[0].params.getText("hashItem"), "bag-4");
    EXPECT_EQ(equip[0].params.getText("hashHero"), "dev-hero-1");
    const auto socket = requestsOf("bag", 20004);
    ASSERT_EQ(socket.size(), 1u);
    EXPECT_EQ(socket[0].params.getText("hashW"), "worn-4");
    EXPECT_EQ(socket[0].params.getText("hashS"), "gem-1");
    const auto offer = requestsOf("bag", 20001);
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].params.getText("hashW"), "worn-4");
    const auto enhance = requestsOf("bag", 20003);
    ASSERT_EQ(enhance.size(), 1u);
    EXPECT_EQ(enhance[0].params.getText("hashW"), "worn-4");
    const engine::ParamArray& fed = enhance[0].params.getArray("listW");
    ASSERT_EQ(fed.size(), 1u);
    EXPECT_EQ(fed.getObject(0).getText("hashW"), "bag-6");
    EXPECT_EQ(fed.getObject(0).getInt("countW"), 1);

    const std::filesystem::path screens = folder / "screens";
    const char* labels[] = {"detail",        "choose-list", "previewed", "equipped",
                            "item-info",     "gem-list",    "socketed",  "enhance-offer",
                            "fodder-picked", "enhanced"};
    std::vector<engine::render::PixelImage> shots;
    for (const char* label : labels) {
        shots.push_back(shotImage(screens, label));
        ASSERT_EQ(shots.back().rgba.size(), 1280u * 720u * 4u) << label;
    }
    const Box wholeScreen{0, 0, 1280, 720};
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_GT(changedPixels(shots[i - 1], shots[i], wholeScreen), 100) << labels[i];
}

}  // namespace
