// Two client binaries on one local server with the chat relay, each driven by an input
// script: A sends a text with an emoji and a sticker, B sends a broken sticker code and a
// colour tag, A opens B's profile from a row and taps message, and both see "Hello!"; then A
// opens the channel picker, chooses the second group and moves to its first channel.
// A screenshot at each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kAnnScript =
    R"(# A: the chat, a text with an emoji, sticker 3, B's rows, B's profile, message.
wait-scene HomeGame
wait 60
screenshot a-home
tap 1200 120            # the header's "Chat"
wait-screen ChatScene
wait 60
screenshot a-chat
tap 510 650             # the input line
text hello <size=50><sprite=3></size>
wait 5
tap 1150 650            # "Send"
wait 40
screenshot a-sent-text
tap 1020 650            # the emoji and sticker picker
wait 20
screenshot a-picker
tap 315 360             # sticker 3
wait 40
screenshot a-sent-sticker
wait 900
screenshot a-sees-b
tap 120 445             # the avatar of B's first row
wait 60
screenshot a-profile
tap 740 620             # the profile's message button
wait 90
screenshot a-hello
tap 1070 60             # the channel picker
wait 40
screenshot a-channels
tap 350 222             # the group of channels 11 - 12
wait 20
screenshot a-group-two
tap 765 194             # channel 11
wait 40
screenshot a-moved
)";

// Waits count frames, and they alone keep the two scripts in step, since neither client is told
// when the other has acted. The 600 frames before b-sees-a leave room for Ann's text and sticker,
// and the 1200 before the private list leave room for her "Hello!". Shortening them can make a
// screenshot miss a row that is still on its way.
constexpr const char* kBobScript =
    R"(# B: the chat, A's two messages, a broken sticker code and a colour tag, the private list.
wait-scene HomeGame
wait 60
tap 1200 120            # the header's "Chat"
wait-screen ChatScene
wait 600
screenshot b-sees-a
tap 510 650
text vjrstk|x
wait 5
tap 1150 650
wait 30
tap 510 650
text <color=red>x</color>
wait 5
tap 1150 650
wait 40
screenshot b-sent
wait 1200
tap 890 60              # the private conversations
wait 40
screenshot b-hello
)";

// Joins the id into both uId and the account id, so 100002 also gives dev-account-100002. The name
// goes in unescaped and must hold no quote or backslash.
std::string playerJson(std::int64_t id, const char* name) {
    return R"({"uId:long": )" + std::to_string(id) + R"(, "dName": ")" + name +
           R"(", "aid": "1", "account_id": "dev-account-)" + std::to_string(id) +
           R"(", "language": "en", "stage": "1,-1,0,0", "stage_v2:intArray": [],
           "avatar_frame": 0, "level": 1, "honor": 0, "cp": 0, "afk_time": 0, "sid": 1,
           "linked:intArray": [], "first_server": true, "timestamp_sv": 0, "vip_archmage": 0,
           "vip_protector": 0, "iap": false, "checkin": false, "ia": false,
           "notify:textArray": []})";
}

// ScenarioScriptTest has one folder per test, but two clients running at once need separate
// scripts, data and screenshots, so this fixture stands on plain gtest. It has no error-line check
// in TearDown; the test body makes that check itself.
class ClientChatScript : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(clientBinary())) << "no client at " << clientBinary();
        std::string error;
        // When this returns null, the fatal failure below keeps gtest from running the test body,
        // which uses server without a check.
        server = startLocalServer(error, "chat.json");
        ASSERT_TRUE(server) << error;
    }

    // Called from both client threads at once. It only reads the fixture and writes one script
    // file, so the two calls must be given different folders.
    std::vector<std::string> arguments(const testing_support::ScopedTempFolder& folder,
                                       const char* script) const {
        auto made = headlessArguments(folder);
        const std::string path = (folder / "script.txt").string();
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the client starts.
        std::ofstream(path) << script;
        made.insert(made.end(), {"--server", serverArgument(*server), "--seconds", "150",
                                 "--input-script", path});
        return made;
    }

    /// The texts the clients sent, in arrival order.
    std::vector<std::string> sentTexts() const {
        std::vector<std::string> texts;
        for (const auto& request : server->requests())
            if (request.extension == "chat" && request.cmdid == 31004)
                texts.push_back(request.params.getText("mess"));
        return texts;
    }

    testing_support::ScopedTempFolder ann;
    testing_support::ScopedTempFolder bob;
    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(ClientChatScript, TwoPlayersSeeEachOthersMessagesAsTheyWereSentAndAPrivateHello) {
    // The player is set ahead of each login: Ann here, Bob once her login has been counted.
    // Setting Bob sooner could hand his player to Ann's client.
    ASSERT_TRUE(server->setPlayer(playerJson(100001, "Ann")));
    Outcome annRun;
    std::thread annClient([&] { annRun = runClient(arguments(ann, kAnnScript)); });
    // With no login in 60 s, annIn is false and Bob's thread ends without starting a client. The
    // assertion on it waits until after the joins, because returning while a std::thread is still
    // joinable terminates the whole test process.
    const bool annIn = server->waitForLogins(1, std::chrono::seconds(60));
    if (annIn) server->setPlayer(playerJson(100002, "Bob"));
    Outcome bobRun;
    std::thread bobClient([&] {
        if (annIn) bobRun = runClient(arguments(bob, kBobScript));
    });
    // Each thread writes its outcome by reference, so annRun and bobRun may be read only after
    // these joins.
    annClient.join();
    bobClient.join();
    ASSERT_TRUE(annIn);
    ASSERT_EQ(annRun.exitCode, 0) << annRun.output;
    ASSERT_EQ(bobRun.exitCode, 0) << bobRun.output;
    EXPECT_TRUE(unexpectedErrors(annRun.output).empty()) << annRun.output;
    EXPECT_TRUE(unexpectedErrors(bobRun.output).empty()) << bobRun.output;

    const std::string emoji = "<size=50><sprite=3></size>";
    // The exact list shows that tags and the broken code arrive as typed and that nothing is sent
    // twice. Neither script types "Hello!"; it follows Ann's tap on the message button, and her
    // 900-frame wait before that puts it after Bob's two sends.
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"hello " + emoji, "vjrstk|3", "vjrstk|x",
                                                     "<color=red>x</color>", "Hello!"}));
    for (const auto& request : server->requests()) {
        if (request.extension != "chat" || request.cmdid != 31004) continue;
        // This holds for the private "Hello!" too: it carries room 10 like the rest, and its type
        // and Bob's uid are checked on top.
        EXPECT_EQ(request.roomId, 10) << "every send goes to the global room";
        if (request.params.getText("mess") == "Hello!") {
            EXPECT_EQ(request.params.getInt("type"), 3);
            EXPECT_EQ(request.params.getLong("uid"), 100002);
        }
    }

    const std::filesystem::path annShots = ann / "screens";
    const std::filesystem::path bobShots = bob / "screens";
    const auto chat = shotImage(annShots, "a-chat");
    const auto text = shotImage(annShots, "a-sent-text");
    const auto sticker = shotImage(annShots, "a-sent-sticker");
    const auto seesB = shotImage(annShots, "a-sees-b");
    const auto profile = shotImage(annShots, "a-profile");
    const auto hello = shotImage(annShots, "a-hello");
    const auto bSeesA = shotImage(bobShots, "b-sees-a");
    const auto bSent = shotImage(bobShots, "b-sent");
    const auto bHello = shotImage(bobShots, "b-hello");
    // shotImage gives an empty image for a missing screenshot and changedPixels indexes without a
    // bounds check, so a wrong size has to stop the test here.
    for (const auto* image :
         {&chat, &text, &sticker, &seesB, &profile, &hello, &bSeesA, &bSent, &bHello})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    // Covers y 95 to 594, which leaves out the input line at y 650: text that is typed but not yet
    // shown as a row does not count as a change.
    const Box messages{55, 95, 1170, 500};
    EXPECT_GT(changedPixels(chat, text, messages), 500) << "A's text comes back as a row";
    EXPECT_GT(changedPixels(text, sticker, messages), 500) << "and its sticker";
    EXPECT_GT(changedPixels(sticker, seesB, messages), 500) << "B's two rows reach A";
    EXPECT_GT(changedPixels(seesB, profile, Box{0, 0, 1280, 720}), 10000) << "B's profile";
    EXPECT_GT(changedPixels(bSeesA, bSent, messages), 500) << "B's rows";
    EXPECT_GT(changedPixels(bSent, bHello, messages), 500) << "B's private list";

    // Comparing the whole list also proves that opening the picker and choosing a group send no
    // move of their own.
    std::vector<std::string> moves;
    for (const auto& request : server->requests())
        if (request.extension == "user" && request.cmdid == 1017)
            moves.push_back(request.params.getText("id"));
    EXPECT_EQ(moves, std::vector<std::string>{"ch11"}) << "the tapped channel of group two";
    const auto channels = shotImage(annShots, "a-channels");
    const auto groupTwo = shotImage(annShots, "a-group-two");
    const auto moved = shotImage(annShots, "a-moved");
    for (const auto* image : {&channels, &groupTwo, &moved})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    const Box popup{210, 80, 860, 560};
    EXPECT_GT(changedPixels(hello, channels, popup), 10000) << "the picker opens";
    // Starts at x 490, right of the group tapped at x 350, so a change in the group's own look
    // does not count; the channel tapped at (765, 194) lies inside.
    const Box rows{490, 130, 550, 460};
    EXPECT_GT(changedPixels(channels, groupTwo, rows), 500) << "the second group's rows";
    EXPECT_GT(changedPixels(groupTwo, moved, rows), 200) << "the tapped row is marked";
}

}  // namespace
