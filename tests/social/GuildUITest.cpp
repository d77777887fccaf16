// The alliance screen's views: permissions by office, log lines and day blocks, emblems and the
// chooser, the alliance chat panel with its merge, the settings box and the money text.

#include <gtest/gtest.h>

#include "GuildFixture.h"
#include "connection/ProfileScreens.h"
#include "data/C_Util.h"
#include "modes/M_RankL.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SpriteCatalog.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shop/ShopUI.h"
#include "shop/ShopUITemplates.h"
#include "social/C_Guild.h"
#include "social/DialogChooseEmblem.h"
#include "social/DialogGuildLog.h"
#include "social/DialogUnlockCelestial.h"
#include "social/GuildTemplates.h"
#include "social/ItemEmblemGuild.h"
#include "social/ItemGuildLog.h"
#include "social/LogGuildOfDay.h"
#include "social/NodeChatGuild.h"
#include "social/chat/ChatTranslation.h"
#include "social/chat/ItemTextChatGuild.h"

namespace {

using guild_test::fiveMembers;
using guild_test::GuildFixture;
using guild_test::inGuild;
using guild_test::kMe;

// The helpers build chat replies as JSON text and list the live chat rows. The tests feed a reply
// in through receive or ChatHandle::onMessage, then read the widgets it changed, so they cover the
// way from wire to screen without a server.
class GuildUITest : public GuildFixture {
protected:
    // Returns the rows in the order they stand under the chat content, which the merge tests rely
    // on.
    std::vector<engine::GameObject*> chatRows() const {
        std::vector<engine::GameObject*> rows;
        // A removed row can still hang under its parent until the frame ends. Counting it would
        // mix the previous list into the one just loaded.
        for (engine::Transform* row : info->chatGuild->content->transform()->children())
            if (!row->gameObject()->isDestroyFlagged()) rows.push_back(row->gameObject());
        return rows;
    }
    // Both arguments are pasted between square brackets as they come: an empty string gives an
    // empty array, and several elements must already be joined by commas.
    static std::string chatLoad(const std::string& mess, const std::string& logs) {
        return R"({"cmdid": 31002, "ec:short": 0, "mess": [)" + mess + R"(], "logs": [)" + logs +
               "]}";
    }
    // The text goes into the JSON unescaped, so it must hold no quotes or backslashes.
    static std::string message(std::int64_t uid, const std::string& text, int time) {
        return R"({"uid:long": )" + std::to_string(uid) + R"(, "name": "P", "mess": ")" + text +
               R"(", "time": )" + std::to_string(time) + R"(, "level": 2, "frame": 0, "aid": "1"})";
    }
    // The merge test swaps the exact nine characters "type": 2 for another channel. Changing the
    // spacing here would break that search.
    static std::string push(std::int64_t sender, const std::string& text) {
        return R"({"cmdid": 31003, "ec:short": 0, "sender:long": )" + std::to_string(sender) +
               R"(, "receiver:long": 0, "type": 2, "name": "P", "mess": ")" + text +
               R"(", "time": 50, "level": 3, "frame": 1, "aid": "2"})";
    }
};

TEST_F(GuildUITest, PermissionsFollowTheOfficeOfThePlayer) {
    struct Case {
        const char* office;
        std::int64_t master;
        std::string vice;
        std::string lead;
        bool leader, coLeader;
    };
    // Putting 100 into the vice or the lead list gives the player that office, while 999 makes
    // somebody else the master. The last case leaves the player out of both lists and so without
    // any office.
    const std::vector<Case> cases = {
        {"master", kMe, "[200]", "[300]", true, false},
        {"viceroy", 999, "[100]", "[]", false, true},
        {"leader", 999, "[]", "[100]", false, true},
        {"member", 999, "[200]", "[300]", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.office);
        std::string reply = inGuild(fiveMembers(), true, c.master);
        // Relies on the fixture's reply holding [200] and [300] literally, five characters each.
        // If those ids change there, find returns npos and replace throws std::out_of_range.
        reply.replace(reply.find("[200]"), 5, c.vice);
        reply.replace(reply.find("[300]"), 5, c.lead);
        receive(reply);
        EXPECT_EQ(GuildUI::isLeader(), c.leader);
        EXPECT_EQ(GuildUI::isCoLeader(), c.coLeader);
        EXPECT_EQ(GuildUI::GetPermissionGuild(kMe), c.leader || c.coLeader);
        // 400 is an ordinary member in these cases. A refusal even while the player is master
        // shows that the answer depends on the id asked about, not on who is asking.
        EXPECT_FALSE(GuildUI::GetPermissionGuild(400));
    }
    // The guild of the last case is still loaded here, and the member lookup returns null for an
    // id that is not in it.
    const M_MemberInGuild* found = screen->m_curtGuild.GetMemberById(400);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Ann");
    EXPECT_EQ(screen->m_curtGuild.GetMemberById(4242), nullptr);
}

TEST_F(GuildUITest, TheLogButtonAsksForTheLogWhoseReplyOpensTheDialog) {
    receive(inGuild(fiveMembers(), true));
    engine::Transform* log = info->BoxLeftInfo->transform()->find("btnLog");
    ASSERT_NE(log, nullptr) << "the own guild's panel has no way to its log";
    // Drops the requests made while the alliance was loading, so that the list checked below holds
    // just what the click sent.
    sent.clear();
    ASSERT_TRUE(log->gameObject()->getComponent<engine::Button>()->click());
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25005});
    EXPECT_EQ(sent[0].extension, "guild");
    EXPECT_FALSE(screen->dialogGuildLog->activeSelf()) << "the dialog waits for the reply";
    // Unlike in the chat load, the log lines sit in an array inside the logs array. One inner
    // array with one line gives one entry in listLog.
    receive(R"({"cmdid": 25005, "ec:short": 0, "logs": [
        [{"id": "join", "time": 0, "param": ["Ann", "Owls"]}]]})");
    EXPECT_TRUE(screen->dialogGuildLog->activeSelf());
    EXPECT_EQ(screen->guildLog->listLog.size(), 1u);
}

TEST_F(GuildUITest, AnUnlockIsTheMastersAlone) {
    const auto* dialog = screen->dialogConfirmUnlock->getComponent<DialogUnlockCelestial>();
    ASSERT_NE(dialog, nullptr);
    M_CelestialBeast beast;
    beast.id = "CB1";
    // With 999 as master the player may not unlock: the dialog gets no beast, stays closed and a
    // toast appears instead.
    receive(inGuild(fiveMembers(), true, 999));
    screen->ShowDialogConfirmUnlock(beast);
    EXPECT_EQ(dialog->m_celestial, nullptr);
    EXPECT_FALSE(screen->dialogConfirmUnlock->activeSelf());
    EXPECT_EQ(toasts().size(), 1u);
    // A second reply makes the same player the master, so the same call now hands over the beast
    // and opens the dialog.
    receive(inGuild(fiveMembers(), true, kMe));
    screen->ShowDialogConfirmUnlock(beast);
    EXPECT_TRUE(screen->dialogConfirmUnlock->activeSelf());
    ASSERT_NE(dialog->m_celestial, nullptr);
    EXPECT_EQ(dialog->m_celestial->id, "CB1");
}

TEST_F(GuildUITest, LogLinesFillPlaceholdersInOrderAndShowTheirTimeAndDay) {
    struct Case {
        M_LogGuild entry;
        std::string line;
    };
    // The "dup" term uses its first value twice, so Ann and Bo give "Ann and Ann". 3661 seconds
    // are 1 hour, 1 minute and 1 second, hence 01:01:01. In a value the "<" turns into &lt; so
    // that a name cannot style the line. An id without a term leaves the time stamp and the space
    // after it.
    const std::vector<Case> cases = {
        {{"join", 0, {"Ann", "Bo"}}, "<color=#11F5F1>00:00:00 01/01/1970</color> Ann joined Bo"},
        {{"dup", 0, {"Ann", "Bo"}}, "<color=#11F5F1>00:00:00 01/01/1970</color> Ann and Ann"},
        {{"join", 3661, {"<b>x</b>", "Bo"}},
         "<color=#11F5F1>01:01:01 01/01/1970</color> &lt;b>x&lt;/b> joined Bo"},
        {{"unknown", 0, {"Ann"}}, "<color=#11F5F1>00:00:00 01/01/1970</color> "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.id);
        EXPECT_EQ(ItemGuildLog::lineOf(c.entry), c.line);
    }
    engine::GameObject* day = engine::Instantiate(guild_templates::kDayBlock);
    auto* block = day->getComponent<LogGuildOfDay>();
    // The second entry lies 40 days later, on 10 February, yet the heading reads 01 - 01: the
    // block is dated by its first entry.
    block->SetData({{"join", 0, {"Ann", "Bo"}}, {"join", 86'400 * 40, {"Bo", "Ann"}}});
    EXPECT_EQ(text(block->dateLog), "01 - 01");
    EXPECT_EQ(block->nodeContent->transform()->children().size(), 2u);
    block->SetData({});
    // The old lines leave the children list only when the frame runs, so the check for an empty
    // block has to come after this step.
    engine.step();
    EXPECT_EQ(text(block->dateLog), "01 - 01") << "an empty day keeps its date";
    EXPECT_TRUE(block->nodeContent->transform()->children().empty());
}

TEST_F(GuildUITest, TheInfoPanelEmblemFallsBackForIdsWithoutTwoPlainParts) {
    // sym1 is defined on purpose. Without it the "../x_sym1" case could fall back merely because
    // the symbol's sprite is missing, and would prove nothing about the pattern part.
    for (const char* path :
         {"Sprites/Guild/Emblem/pat3", "Sprites/Guild/Emblem/sym5", "Sprites/Guild/Emblem/pat0",
          "Sprites/Guild/Emblem/sym0", "Sprites/Guild/Emblem/sym1"}) {
        engine::SpriteInfo sprite;
        sprite.width = 8;
        sprite.height = 8;
        engine::SpriteCatalog::define(path, sprite);
    }
    struct Case {
        std::string avatarId;
        std::string pattern, symbol;
    };
    // "pat3" has one part and "../x_sym1" has a first part that is no plain name. In both cases
    // pattern and symbol fall back together to pat0 and sym0, although pat3 or sym1 alone could
    // have been shown.
    for (const Case& c : {Case{"pat3_sym5", "pat3", "sym5"}, Case{"pat3", "pat0", "sym0"},
                          Case{"../x_sym1", "pat0", "sym0"}}) {
        SCOPED_TRACE(c.avatarId);
        std::string reply = inGuild(fiveMembers(), true);
        // The 9 is the length of "pat3_sym5", the emblem id in the fixture's reply.
        reply.replace(reply.find("pat3_sym5"), 9, c.avatarId);
        receive(reply);
        const ItemEmblemGuild* emblem = info->itemEmblem.get();
        EXPECT_EQ(emblem->imgPattern->sprite(), "Sprites/Guild/Emblem/" + c.pattern);
        EXPECT_EQ(emblem->imgSymbol->sprite(), "Sprites/Guild/Emblem/" + c.symbol);
    }
    // Set directly, the widget judges its two parts separately and knows no fallback: the bad
    // pattern stays without a sprite while the symbol is shown. The default emblem seen above is
    // therefore chosen before the widget is filled.
    auto* widget = engine::Instantiate(guild_templates::kEmblem)->getComponent<ItemEmblemGuild>();
    widget->SetData("../x", "sym1");
    EXPECT_FALSE(widget->imgPattern->hasSprite()) << "an id that is not a plain name: no sprite";
    EXPECT_EQ(widget->imgSymbol->sprite(), "Sprites/Guild/Emblem/sym1");
}

TEST_F(GuildUITest, TheChooserLocksFromLevelTwoShowsCellsOneAfterAnotherAndKeepsOneChoice) {
    engine::GameObject* holder = ui_build::child(root->transform(), "Chooser", {});
    // The holder stays inactive while the grid, the cell template and the avatars are assigned,
    // because the component builds its cells from them once it is activated.
    holder->setActive(false);
    auto* chooser = holder->addComponent<DialogChooseEmblem>();
    chooser->gridEmblem = ui_build::child(holder->transform(), "grid", {});
    chooser->itemEmblem = engine::Templates::find(guild_templates::kChooserCell);
    // The required levels come out as 0, 1, 2, 1, 1, so e2 is the one cell that starts locked.
    for (int i = 0; i < 5; ++i)
        chooser->lstAvatar.push_back({"e" + std::to_string(i), i < 3 ? i : 1, false});
    holder->setActive(true);
    engine.step();
    ASSERT_EQ(chooser->lstAv.size(), 5u);
    // Cells are made at once but hidden, and are switched on as game time passes. The count is
    // therefore taken anew at several points of the clock.
    const auto shown = [&] {
        int count = 0;
        for (const auto& cell : chooser->lstAv) count += cell->gameObject()->activeSelf() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shown(), 0);
    ItemEmblem* locked = chooser->lstAv[2].get();
    EXPECT_EQ(text(locked->txtUnlock), "Unlock at 2");
    EXPECT_FALSE(locked->button->interactable());
    EXPECT_TRUE(chooser->lstAv[1]->button->interactable()) << "level 1 is free";
    while (engine::Time::time() < 0.235f) engine.step();
    EXPECT_LT(shown(), 5) << "the fifth cell waits 0.24 s";
    while (engine::Time::time() < 0.3f) engine.step();
    EXPECT_EQ(shown(), 5);

    ItemEmblem* a = chooser->lstAv[0].get();
    ItemEmblem* b = chooser->lstAv[1].get();
    // A chosen cell shows its check mark and its button goes dead, so it cannot be chosen twice in
    // a row. Choosing another cell has to undo both.
    a->OnTouchChoose();
    EXPECT_TRUE(a->imgChecked->gameObject()->activeSelf());
    EXPECT_FALSE(a->button->interactable());
    b->OnTouchChoose();
    EXPECT_FALSE(a->imgChecked->gameObject()->activeSelf());
    EXPECT_TRUE(a->button->interactable());
    EXPECT_TRUE(b->imgChecked->gameObject()->activeSelf());
    EXPECT_EQ(chooser->currentAvatar.id, "e1");
    // Chosen and locked cells both have a dead button, for different reasons. Moving the choice
    // frees the former cell, and must not free the locked one along with it.
    EXPECT_FALSE(locked->button->interactable()) << "a reload keeps the locked cell locked";
}

TEST_F(GuildUITest, TheChatPanelMergesByTimeWithMessagesFirstAndPushesOnlyIntoAShownList) {
    receive(inGuild(fiveMembers(), true));
    engine.step();
    // An empty load leaves the panel without a list, and a push on top of that adds no row.
    ChatHandle::onMessage(guild_test::params(chatLoad("", "")));
    ChatHandle::onMessage(guild_test::params(push(400, "unseen")));
    EXPECT_TRUE(chatRows().empty()) << "a push after an empty load stays unseen";

    // Messages and log lines arrive in separate arrays, neither sorted by time: 30 and 20, then 20
    // and 10. Merged they stand as 10, 20, 20, 30, and at the tie on 20 the message goes before
    // the log line.
    ChatHandle::onMessage(
        guild_test::params(chatLoad(message(400, "later", 30) + "," + message(kMe, "same", 20),
                                    R"({"id": "join", "time": 20, "param": ["Ann", "Owls"]},
                    {"id": "join", "time": 10, "param": ["Bo", "Owls"]})")));
    auto rows = chatRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NE(rows[0]->getComponent<ItemGuildLog>(), nullptr) << "time 10";
    EXPECT_EQ(rows[1]->name(), "ItemMyChatGuild") << "time 20: the message before the log line";
    EXPECT_NE(rows[2]->getComponent<ItemGuildLog>(), nullptr);
    EXPECT_EQ(rows[3]->name(), "ItemTextChatGuild");

    // The list is shown now, so pushes add rows at its end. The sender decides the kind of row:
    // the player's own id gives ItemMyChatGuild, another id ItemTextChatGuild.
    ChatHandle::onMessage(guild_test::params(push(kMe, "mine")));
    ChatHandle::onMessage(guild_test::params(push(500, "theirs")));
    rows = chatRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4]->name(), "ItemMyChatGuild");
    EXPECT_EQ(rows[5]->name(), "ItemTextChatGuild");
    // The data list grows with the rows: four entries from the load and two from the pushes.
    EXPECT_EQ(info->chatGuild->m_dataChat.size(), 6u);
    // Type 2 is the alliance channel. The same push under type 0 or 3 must leave the rows alone.
    for (const char* otherKind : {"\"type\": 0", "\"type\": 3"}) {
        std::string elsewhere = push(500, "not for the alliance");
        elsewhere.replace(elsewhere.find("\"type\": 2"), 9, otherKind);
        ChatHandle::onMessage(guild_test::params(elsewhere));
    }
    EXPECT_EQ(chatRows().size(), 6u) << "only alliance pushes reach the alliance chat";

    // The new message has time 1, older than what is on screen. It still ends up alone, since a
    // load replaces the list and does not merge into it.
    ChatHandle::onMessage(guild_test::params(chatLoad(message(400, "fresh", 1), "")));
    engine.step();
    ASSERT_EQ(chatRows().size(), 1u) << "a new load shows exactly the new list";
}

TEST_F(GuildUITest, TheChatLoadKeepsEveryMessageAndEachLogLinesParameters) {
    receive(inGuild(fiveMembers(), true));
    engine.step();
    // The part after the colon names the type of the value, as in uid:long. The times are 3 and 1
    // for the messages, 2 and 4 for the log lines, so a correct merge has to alternate between the
    // two arrays.
    ChatHandle::onMessage(guild_test::params(R"({"cmdid": 31002, "ec:short": 0,
        "mess": [{"uid:long": 400, "name": "A", "mess": "one", "time": 3, "level": 1, "frame": 0, "aid": ""},
                 {"uid:long": 500, "name": "B", "mess": "two", "time": 1, "level": 1, "frame": 0, "aid": ""}],
        "logs": [{"id": "join", "time": 2, "param:textArray": ["A", "B"]},
                 {"id": "dup", "time": 4, "param:textArray": []}]})"));
    std::vector<std::string> shown;
    for (engine::GameObject* row : chatRows()) {
        // Log rows and spoken rows carry different components. The rendered text is taken from the
        // former and the stored message from the latter, which gives one list in screen order.
        if (const auto* line = row->getComponent<ItemGuildLog>()) {
            shown.push_back(text(line->txtLog));
        } else if (const auto* said = row->getComponentInChildren<ItemTextChatGuild>(true)) {
            shown.push_back(said->m_mess.message);
        }
    }
    // The "dup" line has no parameters to fill its term with, and still gets its row as the fourth
    // one.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "two");
    EXPECT_NE(shown[1].find("A joined B"), std::string::npos) << shown[1];
    EXPECT_EQ(shown[2], "one");
}

TEST_F(GuildUITest, AnAllianceRowTranslatesIntoVietnameseAndItsAvatarOpensTheProfile) {
    // The avatar click further down opens the profile, whose screens have to be registered first.
    registerProfileScreens();
    receive(inGuild(fiveMembers(), true));
    ChatHandle::onMessage(guild_test::params(chatLoad(message(400, "hello", 30), "")));
    const auto rows = chatRows();
    ASSERT_EQ(rows.size(), 1u);
    auto* row = rows[0]->getComponent<ItemTextChatGuild>();
    ASSERT_NE(row, nullptr);
    engine::Transform* translate = rows[0]->transform()->find("btnTranslate");
    ASSERT_NE(translate, nullptr) << "the row has no translate button";
    // The two languages get different answers for the same phrase, so the text shown tells which
    // one was asked for.
    ChatTranslation::translator().addPhrase("en", "hello", "[en]");
    ChatTranslation::translator().addPhrase("vi", "hello", "[vi]");
    ASSERT_TRUE(translate->gameObject()->getComponent<engine::Button>()->click());
    // The translation appears after a frame has run, not within the click itself. The original
    // text stays in front of it.
    engine.step();
    EXPECT_EQ(row->txtChat->text(), "hello | [vi]");

    ASSERT_TRUE(row->avarPrefab->gameObject()->getComponent<engine::Button>()->click());
    ASSERT_TRUE(manager->PlayerProfilePrf.alive()) << "the avatar opened no profile";
    EXPECT_TRUE(manager->PlayerProfilePrf->activeSelf());
}

TEST_F(GuildUITest, TheInputSendsAllianceMessagesAndAnEmptyOneNothing) {
    receive(inGuild(fiveMembers(), true));
    sent.clear();
    // The input field has not been touched yet, so this is the empty message, and no request goes
    // out.
    info->chatGuild->onTouchSend();
    EXPECT_TRUE(sent.empty());
    info->chatGuild->txtInput->setText("hello");
    info->chatGuild->onTouchSend();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].extension, "chat");
    EXPECT_EQ(sent[0].params.getInt("type"), 2);
    // Sending clears the field, so a second tap would not repeat the message.
    EXPECT_EQ(info->chatGuild->txtInput->text(), "");
}

TEST_F(GuildUITest, TheMoneyPushWritesTheGuildCoinsWhileTheScreenIsActive) {
    auto coins = std::make_shared<M_MoneyCache>();
    coins->id = "MON1014";
    coins->amount = 1234;
    CacheManager::Moneys.Add(coins);
    // The active screen has placed its callback in BagHandle::screens. Calling it by hand plays
    // the part of a money push.
    ASSERT_TRUE(BagHandle::screens.guildUpdateMoney);
    BagHandle::screens.guildUpdateMoney();
    // The expected text comes from the same formatter the game uses, so this checks which coin is
    // shown and where, not how amounts are written.
    EXPECT_EQ(text(info->txtMoney), C_Util::formatMoneyByText(1234));
}

TEST_F(GuildUITest, ARankRowFallsBackToTheDefaultAvatar) {
    // Defines one ordinary avatar, the default stT1015 and frame 2. An avatar id that is not
    // listed here has no sprite.
    for (const char* path : {"Sprites/Avatar/Av_profile/stA1", "Sprites/Avatar/Av_profile/stT1015",
                             "Sprites/AvatarFrame/ava_frame_2"}) {
        engine::SpriteInfo sprite;
        sprite.width = 8;
        sprite.height = 8;
        engine::SpriteCatalog::define(path, sprite);
    }
    engine::GameObject* object = ui_build::child(root->transform(), "Rank", {});
    auto* row = object->addComponent<C_Guild>();
    row->txtName = ui_build::label(object->transform(), "txtName", {}, 20);
    row->txtLevel = ui_build::label(object->transform(), "txtLevel", {}, 20);
    row->imgAv = ui_build::picture(object->transform(), "imgAv", {});
    row->imgFrame = ui_build::picture(object->transform(), "imgFrame", {});
    struct Case {
        std::string aId;
        std::string avatar;
    };
    // A9 is a plain name without a sprite and "../A1" is no plain name at all. Both end at the
    // default, the second even though stA1 exists.
    for (const Case& c : {Case{"A1", "Sprites/Avatar/Av_profile/stA1"},
                          Case{"A9", "Sprites/Avatar/Av_profile/stT1015"},
                          Case{"../A1", "Sprites/Avatar/Av_profile/stT1015"}}) {
        SCOPED_TRACE(c.aId);
        M_RankL entry;
        entry.name = "<b>Zed</b>";
        entry.level = 12;
        entry.aId = c.aId;
        entry.frameId = 2;
        row->set(entry);
        EXPECT_EQ(row->imgAv->sprite(), c.avatar);
        EXPECT_EQ(row->imgFrame->sprite(), "Sprites/AvatarFrame/ava_frame_2");
        EXPECT_EQ(text(row->txtLevel), "12");
        // The plain text still contains the tags, so the name was escaped before it reached the
        // rich text label and did not turn bold.
        EXPECT_EQ(row->txtName->parsed().plainText(), "<b>Zed</b>");
    }
}

TEST_F(GuildUITest, ShowingAgainReadsTheTablesOnlyOnce) {
    ASSERT_EQ(screen->guildLevelUp.size(), 3u);
    ASSERT_EQ(screen->listGuildGift.size(), 2u);
    // The rewritten table has a single level. Had the second showing read it again, guildLevelUp
    // would hold 1 entry instead of 3.
    tables.write("CFG_Guild/Guild", R"({"guild": [{"level": 1, "member": 1, "upCost": 5}]})");
    root->setActive(false);
    root->setActive(true);
    EXPECT_EQ(screen->guildLevelUp.size(), 3u);
    EXPECT_EQ(screen->lstTextLog.size(), 2u);
}

}  // namespace

namespace {

using AllianceInHomeTest = guild_test::AllianceInHomeFixture;

TEST_F(AllianceInHomeTest, TheShopButtonLeavesTheAllianceForTheShop) {
    engine::Transform* shop = alliance->transform()->find("btnShop");
    ASSERT_NE(shop, nullptr) << "the alliance screen has no way to the shop";
    ASSERT_TRUE(shop->gameObject()->getComponent<engine::Button>()->click());
    // The click both hides the alliance and opens the shop, so the two screens do not lie over
    // each other.
    EXPECT_FALSE(alliance->activeSelf());
    ASSERT_TRUE(router->ShopUI.alive());
    EXPECT_TRUE(router->ShopUI->activeSelf());
    EXPECT_NE(router->ShopUI->getComponent<ShopUI>(), nullptr) << "the shop's own screen";
}

TEST_F(AllianceInHomeTest, ATouchBesideTheSettingsBoxClosesItAndOneOnItKeepsItOpen) {
    NodeGuildInfo* panel = alliance->getComponent<GuildUI>()->nodeGuildInfo.get();
    ASSERT_NE(panel, nullptr);
    panel->OnTouchSetting();
    engine.step();
    ASSERT_TRUE(panel->BoxSettings->activeSelf());
    // The touch on the box has to come first: the one beside it closes the box and would leave
    // nothing to test.
    touchAt(panel->BoxSettings->transform()->position());
    EXPECT_TRUE(panel->BoxSettings->activeSelf()) << "a touch on the box itself";
    touchAt({2.0f, 2.0f, 0.0f});
    EXPECT_FALSE(panel->BoxSettings->activeSelf()) << "a touch on empty space";
}

}  // namespace
