// The guild extension's requests and replies over the alliance screen: every builder's keys,
// the own guild and the list, leaving and removals, check-in and gift rewards with their
// popup and flight, office changes, the log reply, errors and replies without the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GuildFixture.h"
#include "data/M_Character.h"
#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/Bezier.h"
#include "social/DialogGuildLog.h"
#include "social/GuildEntries.h"
#include "social/GuildSendUtil.h"
#include "social/LogGuildOfDay.h"
#include "social/NodeListGuild.h"
#include "social/NodeListGuildGift.h"
#include "social/NodeMembersGuild.h"

namespace {

using guild_test::fiveMembers;
using guild_test::GuildFixture;
using guild_test::inGuild;
using guild_test::kMe;
using guild_test::member;

// Adds two helpers to the shared fixture. The tests feed replies in as JSON text, then read the
// screen's guild, its widgets, the badges, the popups and the requests recorded in sent.
class GuildProtocolTest : public GuildFixture {
protected:
    /// Shows the own guild of five members, with the check-in open.
    void enterGuild() {
        receive(inGuild(fiveMembers(), false));
        engine.step();
        // Forgets the request sent when the screen was shown, so a test that looks at sent finds
        // only what it caused itself.
        sent.clear();
    }
    // Gives the ids in the stored order and keeps duplicates, so a test can see which entry was
    // removed and that the rest did not move.
    std::vector<std::int64_t> memberIds() const {
        std::vector<std::int64_t> ids;
        for (const auto& m : screen->m_curtGuild.members) ids.push_back(m.id);
        return ids;
    }
};

TEST_F(GuildProtocolTest, EveryBuilderSendsItsCommandWithItsKeysOnTheGuildExtension) {
    struct Case {
        std::function<void()> build;
        std::int32_t cmdid;
        std::vector<std::string> keys;  // besides "cmdid"
    };
    // Two builders share command 25012: with a hash it claims one gift, without any key it asks
    // for the celestial list. The key list of each row is therefore part of what tells the
    // requests apart.
    const std::vector<Case> cases = {
        {[] { GuildSendUtil::GetListGuild("ow"); }, 25000, {"id"}},
        {[] { GuildSendUtil::RequestListGuildGift(); }, 25001, {}},
        {[] { GuildSendUtil::RequestCreateGuild("pat1", "sym2", "Owls", "d", "0", "900", "en"); },
         25002,
         {"gPattern", "gSymbol", "name", "desc", "verif", "power", "language"}},
        {[] { GuildSendUtil::GetGuildInfo(7); }, 25003, {"id"}},
        {[] { GuildSendUtil::RequestLeaveGuild(7); }, 25004, {"id"}},
        {[] { GuildSendUtil::GetGuildLog(); }, 25005, {}},
        {[] { GuildSendUtil::RequestCheckInGuild(); }, 25006, {}},
        {[] { GuildSendUtil::RequestJoinGuild(7); }, 25007, {"id"}},
        {[] { GuildSendUtil::RequestAccpetUsers(7, true, false); }, 25008, {"id", "choice", "all"}},
        {[] { GuildSendUtil::GoToGuild(); }, 25010, {}},
        {[] { GuildSendUtil::RequestSettingGuild("pat1", "sym2", "d", "1", "900", "en"); },
         25011,
         {"gPattern", "gSymbol", "desc", "verif", "power", "language"}},
        {[] { GuildSendUtil::RequestClaimGiftGuild("h1"); }, 25012, {"hash"}},
        {[] { GuildSendUtil::RequestListCelestial(); }, 25012, {}},
        {[] { GuildSendUtil::RequestRemoveGift("h1"); }, 25013, {"hash"}},
        {[] { GuildSendUtil::RequestListAppli(); }, 25014, {}},
        {[] { GuildSendUtil::RequestChangeOfficeGuild("5", 7, 0); },
         25015,
         {"id", "param", "current"}},
        {[] { GuildSendUtil::RemoveAllGift(); }, 25016, {}},
    };
    // Pins the number of rows, so a row lost in an edit fails here instead of quietly narrowing
    // the test.
    ASSERT_EQ(cases.size(), 17u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmdid);
        sent.clear();
        c.build();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].extension, "guild");
        const engine::ParamObject& out = sent[0].params;
        EXPECT_EQ(out.getInt("cmdid"), c.cmdid);
        // The extra one is cmdid itself. The exact size together with the key checks below rules
        // out both missing and surplus keys.
        EXPECT_EQ(out.size(), c.keys.size() + 1);
        for (const std::string& key : c.keys) EXPECT_TRUE(out.containsKey(key)) << key;
    }
    // The table only proves that the keys exist. These two sends prove that the arguments land
    // under the right ones: the second is param, the third is current.
    sent.clear();
    GuildSendUtil::RequestChangeOfficeGuild("6", 9, 3);
    EXPECT_EQ(sent.at(0).params.getText("id"), "6");
    EXPECT_EQ(sent.at(0).params.getLong("param"), 9);
    EXPECT_EQ(sent.at(0).params.getLong("current"), 3);
    sent.clear();
    GuildSendUtil::RequestAccpetUsers(7, false, false);
    EXPECT_EQ(sent.at(0).params.getLong("id"), 7);
    EXPECT_FALSE(sent.at(0).params.getBool("choice"));
}

TEST_F(GuildProtocolTest, ShowingAsksForTheGuildAndAGuildReplyFillsOfficesAndTheCheckInBadge) {
    // The fixture has already shown the screen, so this request was sent without any call from the
    // test.
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{25010}) << "showing the screen asks again";
    struct Case {
        bool checked;
        std::int64_t master;
        bool badgeLit;
        std::string masterName;
    };
    // The third case names a master, 999, who is not among the five members: the name stays empty,
    // while the badge is still lit because it follows only the check-in.
    for (const Case& c :
         {Case{false, kMe, true, "Me"}, Case{true, kMe, false, "Me"}, Case{false, 999, true, ""}}) {
        SCOPED_TRACE(c.master);
        receive(inGuild(fiveMembers(), c.checked, c.master));
        const M_Guild& guild = screen->m_curtGuild;
        EXPECT_TRUE(screen->isExistGuild);
        EXPECT_TRUE(screen->BoxGuildInfo->activeSelf());
        EXPECT_FALSE(screen->BoxCreateGuild->activeSelf());
        EXPECT_EQ(guild.guildMaster, c.masterName) << "no member is the master: empty";
        EXPECT_EQ(guild.checkIn, c.checked);
        EXPECT_EQ(badges->isLit("al_chat#al_checkin"), c.badgeLit);
        EXPECT_EQ(info->btnCheckIn->interactable(), !c.checked);
        ASSERT_EQ(guild.members.size(), 5u);
        // The viewer is the first member in the list, so this flag is true just when the reply
        // names the viewer as master.
        EXPECT_EQ(guild.members[0].isMaster, c.master == kMe);
        EXPECT_TRUE(guild.members[1].isViceroy);
        EXPECT_TRUE(guild.members[2].isLeader);
        EXPECT_FALSE(guild.members[3].isMaster || guild.members[3].isViceroy ||
                     guild.members[3].isLeader);
        // With master 999 the viewer holds no master right, so the button is hidden there too.
        EXPECT_EQ(info->btnSetting->gameObject()->activeSelf(), c.master == kMe)
            << "only the master sees the settings and applications";
    }
    EXPECT_EQ(text(info->id), "ID: G-7");
}

TEST_F(GuildProtocolTest, NoGuildWithAnEmptyListShowsTheListBox) {
    // Starts from a shown guild, so the next reply has to switch the two boxes over and not merely
    // leave them as they were.
    receive(inGuild(fiveMembers(), true));
    receive(R"({"cmdid": 25010, "ec:short": 0, "inG": false, "list": []})");
    EXPECT_FALSE(screen->isExistGuild);
    EXPECT_TRUE(screen->BoxCreateGuild->activeSelf());
    EXPECT_FALSE(screen->BoxGuildInfo->activeSelf());
    const NodeListGuild* list = screen->BoxCreateGuild->getComponentInChildren<NodeListGuild>(true);
    ASSERT_NE(list, nullptr);
    const auto rows = [list] {
        std::size_t count = 0;
        // Destruction takes effect later than the call, so a row already given up can still be a
        // child. Counting it would report old rows next to new ones. Each child adds 0 or 1.
        for (engine::Transform* child : list->boxContent->transform()->children())
            count += !child->gameObject()->isDestroyFlagged() &&
                     child->gameObject()->getComponent<ItemGuildPrefab>();
        return count;
    };
    EXPECT_EQ(rows(), 0u);
    EXPECT_TRUE(list->boxNoresult->activeSelf());
    // A later list reply, under another command than the first, fills the same box and takes the
    // no-result note away again.
    receive(R"({"cmdid": 25000, "ec:short": 0, "list": [{"id:long": 3, "aid": "pat1_sym1",
        "member:short": 4, "lv:short": 2, "name": "Bees", "point:long": 1, "max:short": 20,
        "language": "en", "gMaster": "Zed", "verif": "1", "power:long": 50, "lvGift:short": 1}]})");
    EXPECT_EQ(rows(), 1u);
    EXPECT_FALSE(list->boxNoresult->activeSelf());
}

TEST_F(GuildProtocolTest, LeavingEmptiesTheGuildAndARemovalTakesOnlyTheFirstMemberOfThatId) {
    // Two members share the id 400, which lets the test see that a removal stops at the first
    // match: Ann goes and Ann2 stays.
    receive(inGuild({member(100, "Me"), member(400, "Ann"), member(400, "Ann2"), member(500, "Bo")},
                    false));
    engine.step();
    // Opens the member panel, so that there are rows on show to be redrawn by the removals.
    info->OnTouchMember();
    const NodeMembersGuild* list =
        info->BoxRightMembers->getComponentInChildren<NodeMembersGuild>(true);
    ASSERT_NE(list, nullptr);
    // The names the member rows show, marks left where a row was not redrawn.
    const auto shownNames = [list] {
        std::vector<std::string> names;
        // Slots may be empty and rows may be inactive; neither is visible to the player, so both
        // are left out.
        for (const auto& row : list->lstMembers)
            if (row && row->gameObject()->activeSelf()) names.push_back(row->nameMemb->text());
        return names;
    };
    // Overwrites every existing row, shown or not. A name that still reads stale after a reply
    // belongs to a row that was not redrawn.
    const auto markRows = [list] {
        for (const auto& row : list->lstMembers)
            if (row) row->nameMemb->setText("stale");
    };
    // Lights a gift badge and a chat badge. Only the two removal replies follow before they are
    // checked, so those must have put them out.
    badges->RecNoti(true, {"alliance#al_gift#item_h1", "chat#type_2"});
    sent.clear();
    struct Case {
        std::int64_t uid;
        std::vector<std::int64_t> left;
    };
    // The first pass removes Ann and leaves 100, 400, 500. The second uses an id nobody has, so
    // the same three ids remain.
    for (const Case& c : {Case{400, {100, 400, 500}}, Case{12345, {100, 400, 500}}}) {
        SCOPED_TRACE(c.uid);
        markRows();
        receive(R"({"cmdid": 25004, "ec:short": 0, "uid:long": )" + std::to_string(c.uid) + "}");
        EXPECT_EQ(memberIds(), c.left);
        const std::vector<std::string> names = shownNames();
        EXPECT_EQ(names.size(), 3u);
        EXPECT_EQ(std::count(names.begin(), names.end(), "stale"), 0)
            << "every removal, even of an unknown id, redraws the rows";
    }
    // A removal that concerns somebody else is handled from the reply alone and asks the server
    // for nothing.
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(badges->isLit("alliance#al_gift#item_h1"));
    EXPECT_FALSE(badges->isLit("chat#type_2"));

    // 100 is the viewer's own id, so this reply means leaving: the whole guild record is emptied,
    // the list box comes up, and the list is requested with an empty id.
    receive(R"({"cmdid": 25004, "ec:short": 0, "uid:long": 100})");
    EXPECT_FALSE(screen->isExistGuild);
    EXPECT_EQ(screen->m_curtGuild.id, 0);
    EXPECT_TRUE(screen->m_curtGuild.members.empty());
    EXPECT_TRUE(screen->BoxCreateGuild->activeSelf());
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25000});
    EXPECT_EQ(sent[0].params.getText("id"), "");
}

TEST_F(GuildProtocolTest, ACheckInRaisesBothExperiencesBeforeTheBarsAndEveryRewardFlies) {
    enterGuild();
    ASSERT_EQ(text(info->level), "Lv.1");
    // RES1025 feeds the guild's experience: 200 + 900 = 1100, less 1000 for level 1, leaves 100 of
    // 2000. RES1026 feeds the gift experience: 50 + 60 = 110, less 100, leaves 10 of 200. The bars
    // checked below must show these remainders, so the sums have to be done before the bars are
    // drawn.
    receive(R"({"cmdid": 25006, "ec:short": 0, "reward": [
        {"id": "RES1025", "amount": 900}, {"id": "RES1026", "amount": 60},
        {"id": "MON1000", "amount": 5}, {"id": "EXP1000", "amount": 3},
        {"id": "ZZZ9", "amount": 1}]})");
    const M_Guild& guild = screen->m_curtGuild;
    EXPECT_TRUE(guild.checkIn);
    EXPECT_EQ(guild.level, 2) << "200 + 900 covers level 1's 1000";
    EXPECT_EQ(guild.exp, 100);
    EXPECT_EQ(guild.levelGift, 2) << "50 + 60 covers gift level 1's 100";
    EXPECT_EQ(guild.expGift, 10);
    EXPECT_EQ(text(info->exp), "100/2000");
    EXPECT_EQ(text(info->expGift), "10/200");
    EXPECT_FALSE(info->btnCheckIn->interactable());
    EXPECT_FALSE(badges->isLit("al_chat#al_checkin"));
    EXPECT_EQ(popupIcons(), (std::vector<std::string>{"RES1025 900", "RES1026 60", "MON1000 5"}))
        << "EXP and kind-less ids have no popup entry";
    // The popup and the flight filter differently: the popup shows three of the five rewards,
    // while the flight makes an icon for each one, even for an id of no known kind.
    ASSERT_EQ(info->lstOBjBezier.size(), 5u) << "but every reward flies";
    // The icons are made inactive and wait; PlayAnimBezier is what turns them on.
    for (const auto& icon : info->lstOBjBezier) EXPECT_FALSE(icon->activeSelf());
    screen->PlayAnimBezier();
    for (const auto& icon : info->lstOBjBezier) EXPECT_TRUE(icon->activeSelf());

    // A second check-in does not fly the first one's icons again.
    const engine::ObjRef<engine::GameObject> old = info->lstOBjBezier[0];
    receive(R"({"cmdid": 25006, "ec:short": 0, "reward": [{"id": "MON1000", "amount": 1}]})");
    // Lets the pending destruction of the first icons run. Without this step the old reference
    // could still lead to a living object.
    engine.step();
    EXPECT_EQ(info->lstOBjBezier.size(), 1u);
    // The reference yields null once its object is destroyed, so this proves that the old icon is
    // really gone and not just dropped from the list.
    EXPECT_FALSE(old.get());
}

TEST_F(GuildProtocolTest, EachRewardKindGetsThePopupRecordOfItsKind) {
    enum class Record { Hero, Equipment, Gem, Plain, None };
    struct Case {
        std::string id;
        Record record;
    };
    // The kind follows from the letters at the start of the id. EXP, VIP and unknown letters have
    // no popup record, and popupEntry answers those with null.
    const std::vector<Case> cases = {
        {"T1001", Record::Hero},    {"EQU1", Record::Equipment}, {"GEM2", Record::Gem},
        {"MON1000", Record::Plain}, {"SPI1004", Record::Plain},  {"FRA1", Record::Plain},
        {"RES1025", Record::Plain}, {"EXP1000", Record::None},   {"VIP1", Record::None},
        {"ZZZ9", Record::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        guild_entries::Reward reward;
        reward.item.id = c.id;
        reward.item.amount = 4;
        // Only the gem record is checked for the level; the amount is checked for equipment, gems
        // and plain items, but not for heroes.
        reward.level = 3;
        const auto entry = guild_entries::popupEntry(reward);
        // Each cast gives null when the entry is of another type. The ASSERT must come first,
        // because the checks after it read through the pointer.
        switch (c.record) {
            case Record::Hero:
                ASSERT_NE(std::dynamic_pointer_cast<M_Character>(entry), nullptr);
                break;
            case Record::Equipment:
                ASSERT_NE(std::dynamic_pointer_cast<M_ItemCache>(entry), nullptr);
                EXPECT_EQ(std::dynamic_pointer_cast<M_ItemCache>(entry)->amount, 4);
                break;
            case Record::Gem:
                ASSERT_NE(std::dynamic_pointer_cast<M_GemCache>(entry), nullptr);
                EXPECT_EQ(std::dynamic_pointer_cast<M_GemCache>(entry)->level, 3);
                EXPECT_EQ(std::dynamic_pointer_cast<M_GemCache>(entry)->amount, 4);
                break;
            case Record::Plain: {
                const auto plain = std::dynamic_pointer_cast<M_ItemRes>(entry);
                ASSERT_NE(plain, nullptr);
                EXPECT_EQ(plain->amount, 4);
                break;
            }
            case Record::None:
                EXPECT_EQ(entry, nullptr);
                break;
        }
    }
}

TEST_F(GuildProtocolTest, RewardsPastTheLastFlightSlotGetNoIcon) {
    enterGuild();
    // Joins ten equal rewards with commas, leaving the comma out before the first so that the text
    // stays valid JSON.
    std::string many;
    for (int i = 0; i < 10; ++i)
        many += std::string(many.empty() ? "" : ",") + R"({"id": "MON1000", "amount": 1})";
    receive(R"({"cmdid": 25006, "ec:short": 0, "reward": [)" + many + "]}");
    // There is one icon for each prf slot of the bezier; rewards beyond that are passed over
    // without failing.
    EXPECT_EQ(info->lstOBjBezier.size(), info->bezier->prf.size());
    // Guards the test itself: with ten or more slots, no reward would be past the last one and the
    // check above would prove nothing.
    EXPECT_LT(info->lstOBjBezier.size(), 10u);
}

TEST_F(GuildProtocolTest, AGiftClaimHandsTheShownItemAndTheBonusGiftExperience) {
    struct Opened {
        std::string hash;
        std::string shownId;
        std::int64_t shownAmount = 0;
        std::int64_t bonus = -1;
    };
    std::vector<Opened> opened;
    // Watches what the guild handler hands the gift list, passing it on to the list itself.
    ASSERT_TRUE(GuildUI::panels.giftOpened) << "the gift list's start-up sets it";
    // The capture copies the list's own handler before the assignment replaces it, so the wrapper
    // calls the list and not itself. It has to pass the call on, or the row would never open and
    // the checks on it below would fail.
    GuildUI::panels.giftOpened = [&opened, list = GuildUI::panels.giftOpened](
                                     const std::string& hash, const M_ItemRes& shown,
                                     std::int64_t bonus) {
        opened.push_back({hash, shown.id, shown.amount, bonus});
        list(hash, shown, bonus);
    };
    enterGuild();
    info->OnTouchGift();
    // Both boxes arrive unopened. Box h1 is the one claimed below; h2 stays closed and shows how
    // the order changes.
    receive(R"({"cmdid": 25001, "ec:short": 0, "gift": [
        {"id": "G1", "hash": "h1", "type": "1", "time": 100, "use": false},
        {"id": "G2", "hash": "h2", "type": "1", "time": 100, "use": false}]})");
    NodeListGuildGift* gifts = info->BoxRightGift->getComponentInChildren<NodeListGuildGift>(true);
    ASSERT_NE(gifts, nullptr);
    ASSERT_TRUE(gifts->dictBox.contains("h1"));
    EXPECT_FALSE(gifts->dictBox.at("h1")->isOpend);
    // Rows are recycled: the one showing a box is looked up after each change.
    const auto shownHashes = [gifts] {
        std::vector<std::string> hashes;
        // Reads the children in their display order and skips inactive ones, which are spare rows
        // that may still hold an old gift.
        for (engine::Transform* child : gifts->content->transform()->children())
            if (child->gameObject()->activeSelf())
                if (auto* shown = child->gameObject()->getComponent<ItemGuildGift>())
                    hashes.push_back(shown->m_gift.hash);
        return hashes;
    };
    badges->RecNoti(true, {"alliance#al_gift#item_h1"});
    struct Case {
        std::string rewards;
        std::string shownId;
        std::int64_t shownAmount;
        std::int64_t bonus;
        std::size_t icons;
    };
    // Only an item marked for display can be handed on as shown, and here only the MON1000 one is;
    // the hero and RES1025 leave an empty id with amount 1. The bonus is the RES1026 amount, 30 in
    // the first case and 0 without it. Rewards not marked for display get an icon each, which
    // makes 1, 1 and 0.
    const std::vector<Case> cases = {
        {R"({"id": "T1001", "amount:long": 1, "display": true},
            {"id": "RES1026", "amount:long": 30, "display": false})",
         "", 1, 30, 1},
        {R"({"id": "MON1000", "amount:long": 8, "display": true},
            {"id": "MON1001", "amount:long": 2, "display": false})",
         "MON1000", 8, 0, 1},
        {R"({"id": "RES1025", "amount:long": 5, "display": true})", "", 1, 0, 0},
    };
    // The same box is claimed three times. The row must take each new bonus while it stays open
    // and last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewards);
        receive(R"({"cmdid": 25012, "ec:short": 0, "hash": "h1", "reward": [)" + c.rewards + "]}");
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back().hash, "h1");
        EXPECT_EQ(opened.back().shownId, c.shownId);
        EXPECT_EQ(opened.back().shownAmount, c.shownAmount);
        EXPECT_EQ(opened.back().bonus, c.bonus);
        EXPECT_EQ(info->lstOBjBezier.size(), c.icons) << "displayed rewards make no icon";
        ASSERT_TRUE(gifts->dictBox.contains("h1"));
        const ItemGuildGift& row = *gifts->dictBox.at("h1").get();
        EXPECT_TRUE(row.isOpend);
        EXPECT_EQ(text(row.txtBonusGift), "+" + std::to_string(c.bonus));
        EXPECT_EQ(shownHashes(), (std::vector<std::string>{"h2", "h1"}))
            << "the opened box moves last";
    }
    // Three claims of h1 still leave the count at one of two, so repeated claims of a box do not
    // move it.
    EXPECT_EQ(text(gifts->txtGiftCap), "Gifts: 1/2");
    EXPECT_FALSE(badges->isLit("alliance#al_gift#item_h1"));
    EXPECT_EQ(screen->m_curtGuild.expGift, 80) << "50 + 30 from the first claim";
}

TEST_F(GuildProtocolTest, AnOfficeChangeRecomputesEveryMembersFlags) {
    enterGuild();
    // The reply carries the complete lists, so a member missing from them loses the office: 200 is
    // no longer viceroy and 300 no longer leader, though neither is mentioned. 400 becomes master,
    // and the viewer, 100, goes from master to co-leader.
    receive(R"({"cmdid": 25015, "ec:short": 0, "master:long": 400, "vice:longArray": [100],
                "lead:longArray": []})");
    const auto& members = screen->m_curtGuild.members;
    EXPECT_EQ(screen->m_curtGuild.master, 400);
    EXPECT_FALSE(members[0].isMaster);
    EXPECT_TRUE(members[0].isViceroy);
    EXPECT_FALSE(members[1].isViceroy);
    EXPECT_FALSE(members[2].isLeader);
    EXPECT_TRUE(members[3].isMaster);
    EXPECT_FALSE(GuildUI::isLeader());
    EXPECT_TRUE(GuildUI::isCoLeader());
}

TEST_F(GuildProtocolTest, ErrorsToastAndChangeNothingButAnotherGuildsDetailsStaySilent) {
    enterGuild();
    receive(R"({"cmdid": 25006, "ec:short": 1803})");
    EXPECT_FALSE(screen->m_curtGuild.checkIn);
    EXPECT_EQ(toasts().size(), 1u);
    // Set by hand to see which error clears it: 1801 leaves it true, 180 turns it false, and
    // neither raises a toast.
    screen->isExist = true;
    receive(R"({"cmdid": 25003, "ec:short": 1801})");
    EXPECT_TRUE(screen->isExist);
    receive(R"({"cmdid": 25003, "ec:short": 180})");
    EXPECT_FALSE(screen->isExist);
    EXPECT_EQ(toasts().size(), 1u) << "25003 shows no toast";
    // The code says success but the guild's fields are absent. The reply is given up as a whole,
    // and the five members from before remain.
    receive(R"({"cmdid": 25010, "ec:short": 0, "inG": true})");  // keys missing: logged
    EXPECT_EQ(screen->m_curtGuild.members.size(), 5u);
}

TEST_F(GuildProtocolTest, TheLogReplyBuildsOneBlockADayAndAnythingElseIsLogged) {
    // The outer list holds one inner list for each day; the two times lie 86400 seconds, a full
    // day, apart.
    receive(R"({"cmdid": 25005, "ec:short": 0, "logs": [
        [{"id": "join", "time": 0, "param": ["Ann", "Owls"]}],
        [{"id": "join", "time": 86400, "param": ["Bo", "Owls"]}]]})");
    ASSERT_TRUE(screen->dialogGuildLog->activeSelf());
    EXPECT_EQ(screen->guildLog->listLog.size(), 2u);
    std::vector<LogGuildOfDay*> days;
    engine::findObjectsOfType(days, true);
    ASSERT_EQ(days.size(), 2u);
    // Closed by hand first, so that the malformed reply would be noticed if it opened the dialog.
    screen->dialogGuildLog->setActive(false);
    receive(R"({"cmdid": 25005, "ec:short": 0, "logs": "not lists"})");
    EXPECT_FALSE(screen->dialogGuildLog->activeSelf());
}

TEST_F(GuildProtocolTest, RepliesWithoutTheScreenChangeOnlyBadgesAndPopups) {
    // Destroying takes effect at the next step, so the step is needed before the instance can be
    // expected to be null.
    engine::Destroy(root);
    engine.step();
    ASSERT_EQ(GuildUI::instance, nullptr);
    sent.clear();
    // The badge and the popup do not hang on the screen, so these replies must still light it, put
    // it out and record the reward while there is no guild to fill.
    receive(inGuild(fiveMembers(), false));
    EXPECT_TRUE(badges->isLit("al_chat#al_checkin"));
    receive(R"({"cmdid": 25006, "ec:short": 0, "reward": [{"id": "MON1000", "amount": 5}]})");
    EXPECT_FALSE(badges->isLit("al_chat#al_checkin"));
    EXPECT_EQ(popupIcons(), std::vector<std::string>{"MON1000 5"});
    receive(R"({"cmdid": 25009, "ec:short": 0})");
    EXPECT_TRUE(sent.empty()) << "a join push asks again only while the screen exists";
}

}  // namespace
