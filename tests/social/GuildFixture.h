/*
 * Builds an alliance screen inside the test engine and lets a test work it from both ends. JSON
 * replies enter through receive and go straight to the guild handler, while requests leave through
 * two replaced doors and collect in one list, in the order they were sent. The set-up prepares
 * folders, terms, tables, managers and templates before it creates the screen, and the tear-down
 * gives back the static state it replaced. The derived fixture runs the same set-up, then loads
 * the home scene and points the screen members at the alliance the router shows there.
 */
#pragma once
// The alliance screen over a game manager (player 100) with joined chat rooms, a badge tree,
// test terms and guild tables (3 guild levels, 2 gift levels, 2 log kinds), a recorder in place
// of the connection, and helpers that feed the guild handler.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "connection/AvaPrf.h"
#include "connection/LoadingManager.h"
#include "connection/M_Room.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "data/ServerRequests.h"
#include "data/TableFixture.h"
#include "items/bag/BagHandle.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "platform/net/GameClient.h"
#include "platform/net/ParamObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/Text.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/HomeScene.h"
#include "shell/NotiManager.h"
#include "shell/TempNoti.h"
#include "shell/UiManager.h"
#include "shell/rewardPrf.h"
#include "shop/ShopUITemplates.h"
#include "social/GuildHandle.h"
#include "social/GuildStartup.h"
#include "social/GuildUI.h"
#include "social/NodeGuildInfo.h"
#include "social/chat/ChatHandle.h"
#include "social/chat/ChatUI.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"
#include "support/game/ServerDoors.h"

namespace guild_test {

// Both the default master of inGuild and the first of fiveMembers, so a reply built with the
// defaults makes the player the master.
inline constexpr std::int64_t kMe = 100;

// Malformed JSON fails the test with the parser's message but does not stop it: the caller goes on
// with an empty object.
inline engine::ParamObject params(const std::string& annotatedJson) {
    std::string error;
    auto made = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(made) << error;
    return made.value_or(engine::ParamObject());
}

// The name goes into the JSON unescaped, so it must hold no quote or backslash.
inline std::string member(std::int64_t id, const std::string& name) {
    return R"({"id:long": )" + std::to_string(id) + R"(, "aid": "A1", "name": ")" + name +
           R"(", "sex:short": 0, "time": -1, "level": 9, "frame": 0, "power:long": 500})";
}

/// A 25010 reply in a guild: master 100 unless given, viceroy 200, leader 300.
inline std::string inGuild(const std::vector<std::string>& members, bool checked,
                           std::int64_t master = kMe, const std::string& extra = "") {
    // Entries are joined with commas, and no members give an empty array. The extra text is
    // appended right after that array, so it has to begin with its own comma.
    std::string list;
    for (const std::string& m : members) list += (list.empty() ? "" : ",") + m;
    return R"({"cmdid": 25010, "ec:short": 0, "inG": true, "check": )" +
           std::string(checked ? "true" : "false") +
           R"(, "gid:long": 7, "id": "G-7", "name": "Owls", "aid": "pat3_sym5", "point:long": 10,
              "lv:short": 1, "exp:long": 200, "expGift:long": 50, "lvGift:short": 1, "pet": "",
              "master:long": )" +
           std::to_string(master) +
           R"(, "reqPow:long": 0, "reqLv:short": 1, "max:short": 30, "verif": "0",
              "notice": "hi", "language": "en", "vice:longArray": [200],
              "lead:longArray": [300], "member": [)" +
           list + "]" + extra + "}";
}

// The ids line up with the ranks in inGuild: 100 is the master by default, 200 the viceroy and 300
// a leader, while 400 and 500 hold no rank.
inline std::vector<std::string> fiveMembers() {
    return {member(100, "Me"), member(200, "Vi"), member(300, "Le"), member(400, "Ann"),
            member(500, "Bo")};
}

// A derived fixture that overrides SetUp or TearDown must call these, since the doors capture this
// object and have to be put back before it is destroyed.
class GuildFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Comes first, so that data stored by the later steps lands in the temporary folder.
        engine::storage::setDataFolder(dataFolder.path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when the terms are loaded from the folder below. Some terms use a placeholder
        // twice, which exercises repeated substitution.
        std::ofstream(termsFolder / "en.json") << R"({"name": "English", "terms": {
            "join_desc": "[0] joined [1]", "dup_desc": "[0] and [0]",
            "LB_exit_guild": "Leave the alliance?", "Yes": "Yes", "No": "No",
            "LB_Unlock_at_level": "Unlock at", "ERR_1313": "Insufficient Resources",
            "ERR_5000": "Coming Soon", "ERR_S1007": "Only the leader",
            "noti_select_guild_lang": "Choose a language", "noti_level_requirement": "Choose a level",
            "gift_cap": "Gifts",
            "LB_guild_gift_unlock": "At gift level [3]: [3] and [4]", "From": "From",
            "Purchased": "Purchased", "FREE": "Free", "Count_Contribute": "Left %d",
            "text_content_contribute": "Gives %d"}})";
        terms.emplace(termsFolder.path());
        // Only a pointer is handed over, so it must be cleared before the terms are destroyed;
        // TearDown does that.
        GameManager::setLocalization(&*terms);
        // The default reply of inGuild has level 1 and 200 experience, well below the 1000 of the
        // first row, so it completes no level.
        tables.write("CFG_Guild/Guild", R"({"guild": [{"level": 1, "member": 20, "upCost": 1000},
            {"level": 2, "member": 25, "upCost": 2000}, {"level": 3, "member": 30, "upCost": 3000}]})");
        // Likewise the default gift experience of 50 stays under the first cost of 100.
        tables.write("CFG_Guild/GiftGuild", R"({"gift": [{"level": 1, "upCost": 100, "gift": []},
            {"level": 2, "upCost": 200, "gift": []}]})");
        tables.write("CFG_Guild/log", R"({"list": [{"id": "join", "desc": ""},
            {"id": "dup", "desc": ""}]})");
        tables.write("CFG_Guild/Contribution", R"({"list": []})");
        tables.write("CFG_Guild/RequestGuildConfig", R"({"power": [{"id": "p0", "point": 0}]})");
        tables.write("CFG_Guild/GuildLang", R"({"listLanguage": [
            {"id": "en", "name": "English", "shortcut": "EN"},
            {"id": "vi", "name": "Vietnamese", "shortcut": "VI"}]})");
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->m_User.uId = kMe;
        // The rooms get the ids 10, 11 and 12 under the kinds 0, 1 and 2, so an id in a check
        // tells which kind was used.
        for (std::int32_t kind : {0, 1, 2}) {
            M_Room room;
            engine::GameRoom joined;
            joined.id = 10 + kind;
            room.m_sfsRoom = std::move(joined);
            manager->chatRoomDict.insert_or_assign(kind, std::move(room));
        }
        badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        badges->UpdateTree("alliance", "");
        CacheManager::Moneys.Init();
        // Templates are found by name, so all of them are registered before the screen is
        // instantiated below.
        registerCellTemplates();
        engine::Templates::add("Prefabs/Profile/AvaPrf", &AvaPrf::build);
        ChatUI::registerFeature();
        registerGuildFeatures();
        // The guard is static, so it is reset to keep an earlier test from affecting this one.
        QuickFunction::resetGuard();
        // Nothing reaches a server: the request is only recorded, and a test that needs an answer
        // feeds it in with receive.
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& sentParams) {
                sent.push_back({extension, sentParams});
            });
        // Room requests go into the same list without their room, so a test sees one sequence
        // whichever door was used.
        previousRoomDoor = testing_support::replaceRoomDoor(
            [this](const std::string& extension, const engine::ParamObject& sentParams,
                   const engine::GameRoom*) {
                sent.push_back({extension, sentParams});
            });
        root = engine::Instantiate(std::string("Other/") + GuildUI::kTemplate);
        // A failed instantiation leaves the screen null, and the assertion below then ends the
        // set-up before anything reads it.
        screen = root ? root->getComponent<GuildUI>() : nullptr;
        ASSERT_NE(screen, nullptr);
        info = screen->nodeGuildInfo.get();
        // Runs one frame, so the test starts on a screen that has been through its first update.
        engine.step();
    }

    void TearDown() override {
        // The doors go back first, because the replaced ones write into this fixture's list.
        testing_support::replaceDoor(previousDoor);
        testing_support::replaceRoomDoor(std::move(previousRoomDoor));
        // These hooks are static and would otherwise lead later tests to screens of this one.
        ChatHandle::screens = {};
        BagHandle::screens = {};
        GuildUI::panels = {};
        CacheManager::Moneys.Clear();
        GameManager::setLocalization(nullptr);
        // The store is closed while the data folder is still set, and only then is the folder path
        // emptied.
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
    }

    struct Sent {
        std::string extension;
        engine::ParamObject params;
    };

    static void receive(const std::string& annotatedJson) {
        GuildHandle::onMessage(params(annotatedJson));
    }

    // Holds the requests of both doors since the list was last cleared, in sending order.
    std::vector<std::int32_t> cmdids() const {
        std::vector<std::int32_t> numbers;
        for (const Sent& request : sent) numbers.push_back(request.params.getInt("cmdid"));
        return numbers;
    }

    static std::string text(const engine::ObjRef<engine::Text>& label) {
        return label.get() ? label->text() : std::string("<none>");
    }

    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        // Looks only at direct children of the game manager, so a toast nested deeper is not
        // found.
        for (engine::Transform* child : manager->transform()->children())
            if (const auto* toast = child->gameObject()->getComponent<TempNoti>())
                texts.push_back(toast->tempNotiText);
        return texts;
    }

    /// The live reward popups' icons as "id amount".
    static std::vector<std::string> popupIcons() {
        std::vector<RewardConditions*> popups;
        engine::findObjectsOfType(popups, true);
        std::vector<rewardPrf*> icons;
        engine::findObjectsOfType(icons, true);
        std::vector<std::string> found;
        for (RewardConditions* popup : popups) {
            // A destroyed object can still be found until it is really removed, so the flag is
            // checked for popups and icons alike.
            if (popup->gameObject()->isDestroyFlagged()) continue;
            for (rewardPrf* icon : icons) {
                if (icon->gameObject()->isDestroyFlagged()) continue;
                // Climbs from the icon to the top of its tree, because it may sit at any depth in
                // the popup. The break lists it once per popup.
                for (engine::Transform* up = icon->transform(); up; up = up->parent())
                    if (up == popup->transform()) {
                        found.push_back(icon->m_itemRes.id + " " +
                                        std::to_string(icon->m_itemRes.amount));
                        break;
                    }
            }
        }
        return found;
    }

    // Members are destroyed in reverse order, so both folders outlive the terms declared after
    // them.
    testing_support::ScopedTempFolder dataFolder;
    testing_support::ScopedTempFolder termsFolder;
    // Optional because it can be built only once SetUp has written the terms file.
    std::optional<engine::Localization> terms;
    testing_support::TableFixture tables;
    // This pointer and the four below refer to objects that live in the engine; the fixture does
    // not delete them.
    GameManager* manager = nullptr;
    NotiManager* badges = nullptr;
    engine::GameObject* root = nullptr;
    GuildUI* screen = nullptr;
    NodeGuildInfo* info = nullptr;
    std::vector<Sent> sent;

private:
    ServerRequests::Door previousDoor;
    ServerRequests::RoomDoor previousRoomDoor;
};

/// The alliance screen as the client opens it: the home scene's router shows it on the home's
/// screens, with the shop's screens at hand, for a player in a guild.
class AllianceInHomeFixture : public GuildFixture {
protected:
    // The base set-up has already made a screen of its own, so screen and info are pointed anew at
    // the one in the home scene.
    void SetUp() override {
        GuildFixture::SetUp();
        engine::Input::reset();
        engine::registerInputFrameService();
        shop_templates::registerShopScreenTemplates();
        engine::GameObject::create("LoadingManager")->addComponent<LoadingManager>();
        engine::SceneManager::registerScene("HomeGame", buildHomeScene);
        engine::SceneManager::loadScene("HomeGame");
        // The router is read from its singleton only after the scene has had frames to come up.
        engine.step(2);
        router = UiManager::instance;
        ASSERT_NE(router, nullptr);
        router->showAlliance(true);
        engine.step();
        ASSERT_TRUE(router->GuildUI.alive());
        alliance = router->GuildUI.get();
        ASSERT_TRUE(alliance->activeInHierarchy());
        screen = alliance->getComponent<GuildUI>();
        info = screen->nodeGuildInfo.get();
        // Puts the player in a guild as its master before the test body begins.
        receive(inGuild(fiveMembers(), true));
        engine.step();
    }
    void TearDown() override {
        // Input is static, so a touch left over from this test must not reach the next one.
        engine::Input::reset();
        CacheManager::queueScene = {};
        GuildFixture::TearDown();
    }
    /// A touch that begins and ends at the screen point under this place of the home's
    /// overlay screens (laid out in screen pixels).
    void touchAt(engine::Vec3 place) {
        // Press and release fall in separate frames, so each is handled by a step of its own. The
        // depth of the place is dropped.
        engine::Input::pushTouchDown(0, {place.x, place.y});
        engine.step();
        engine::Input::pushTouchUp(0, {place.x, place.y});
        engine.step();
    }

    UiManager* router = nullptr;
    engine::GameObject* alliance = nullptr;
};

}  // namespace guild_test
