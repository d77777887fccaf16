// The administration dialog on the alliance screen: its office slots (viceroy and three
// leaders, only the master's taps open the chooser), the policy texts, notice, policy and
// language edits sent as 25011 with the guild's other settings and written on success, the
// choosers' notices without a choice, and the applications with their answers.

#include "social/DialogGuildAdmin.h"

#include "GuildFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "social/DialogApplications.h"
#include "social/DialogChooseOfficer.h"
#include "social/DialogMemberInfo.h"
#include "social/GuildAdminChoosers.h"
#include "social/ManagementInGuild.h"
#include "social/UserChooseOfficer.h"

namespace {

using namespace guild_test;

class DialogGuildAdminTest : public GuildFixture {
protected:
    void SetUp() override {
        GuildFixture::SetUp();
        // Each required power has an id, and the settings request carries the id: a guild that
        // asks for 50000 sends "PW1".
        screen->lstRequire = {{"PW0", 0}, {"PW1", 50000}};
    }

    // Delivers a guild reply, hands the guild to the info panel and returns the administration
    // dialog freshly shown. A test may call it several times, each time with another reply.
    DialogGuildAdmin& open(const std::string& reply) {
        receive(reply);
        engine.step();
        info->SetData(screen->m_curtGuild);
        DialogGuildAdmin* dialog = info->dialogAdmin.get();
        // This cannot be an ASSERT, which returns without a value and so does not compile in a
        // function that returns a reference.
        EXPECT_NE(dialog, nullptr);
        // The dialog may still be open from an earlier call. Switching it off and on makes it a
        // new showing with the new guild data.
        dialog->gameObject()->setActive(false);
        dialog->gameObject()->setActive(true);
        engine.step();
        // Requests sent while opening are dropped, so a test sees just those its own taps cause.
        sent.clear();
        return *dialog;
    }

    // An empty slot shows the placeholder and the choose button and hides the change button.
    static bool empty(const ManagementInGuild& slot) {
        return slot.imgEmpty->activeSelf() && slot.btnChoose->gameObject()->activeSelf() &&
               !slot.btnChange->gameObject()->activeSelf();
    }
};

// Ids that belong to no member are skipped without leaving a gap: of the leaders 4243 and 300, the
// second takes the first slot. Of five leaders the first three are shown, in the order of the
// list.
TEST_F(DialogGuildAdminTest, TheSlotsShowTheViceroyAndTheFirstThreeLeadersWhoAreMembers) {
    struct Case {
        const char* what;
        std::string offices;
        std::vector<std::string> slots;  // viceroy, leader 0..2: a name, or "" for empty
    };
    const Case cases[] = {
        {"no viceroy", R"("vice:longArray": [], "lead:longArray": [300])", {"", "Le", "", ""}},
        {"five leaders",
         R"("vice:longArray": [200], "lead:longArray": [300, 400, 500, 200, 100])",
         {"Vi", "Le", "Ann", "Bo"}},
        {"a non-member id",
         R"("vice:longArray": [4242], "lead:longArray": [4243, 300])",
         {"", "", "Le", ""}},
    };
    for (const Case& c : cases) {
        std::string reply = inGuild(fiveMembers(), true);
        // This has to match the fixture's reply to the letter, line break and indentation
        // included. If it is not found, replace throws and the test ends there.
        const std::string standard = R"("vice:longArray": [200],
              "lead:longArray": [300])";
        reply.replace(reply.find(standard), standard.size(), c.offices);
        DialogGuildAdmin& dialog = open(reply);
        ASSERT_NE(dialog.itemViceroy.get(), nullptr);
        ASSERT_EQ(dialog.listLeader.size(), 3u) << c.what;
        // Index 0 is the viceroy and 1 to 3 are the leaders, the same order as the names in each
        // case.
        std::vector<const ManagementInGuild*> slots{dialog.itemViceroy.get()};
        for (const auto& leader : dialog.listLeader) slots.push_back(leader.get());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (c.slots[i].empty()) {
                EXPECT_TRUE(empty(*slots[i])) << c.what << " slot " << i;
            } else
                EXPECT_EQ(text(slots[i]->nameMemb), c.slots[i]) << c.what << " slot " << i;
        }
        // The viceroy's office is 5 and a leader's is 6. Leaders are told apart by idx, which
        // counts from 0, so the last of the three has 2.
        EXPECT_EQ(slots[0]->pos, 5);
        EXPECT_EQ(slots[3]->pos, 6);
        EXPECT_EQ(slots[3]->idx, 2);
    }
}

// With 999 passed to inGuild the player is not the master, and neither the choose nor the change
// tap opens the chooser. For the master the tap passes the slot's office and index on to the
// chooser, which needs both to send the choice and to fill the right slot.
TEST_F(DialogGuildAdminTest, OnlyTheMastersSlotTapsOpenTheChooserAndAChoiceClosesBoth) {
    DialogGuildAdmin& notMaster = open(inGuild(fiveMembers(), true, 999));
    notMaster.listLeader[1]->OnTouchChoose();
    notMaster.itemViceroy->OnTouchChange();
    EXPECT_FALSE(notMaster.dialogOfficer->gameObject()->activeSelf()) << "nothing for others";

    DialogGuildAdmin& dialog = open(inGuild(fiveMembers(), true));
    dialog.listLeader[1]->OnTouchChoose();
    DialogChooseOfficer& chooser = *dialog.dialogOfficer.get();
    ASSERT_TRUE(chooser.gameObject()->activeSelf());
    EXPECT_EQ(chooser.pos, 6);
    EXPECT_EQ(chooser.idx, 1);
    engine.step();
    std::vector<UserChooseOfficer*> rows;
    // Destroyed rows can remain among the children until the engine removes them, so flagged ones
    // are left out before counting.
    for (engine::Transform* row : chooser.nodeContent->transform()->children())
        if (!row->gameObject()->isDestroyFlagged())
            rows.push_back(row->gameObject()->getComponent<UserChooseOfficer>());
    ASSERT_EQ(rows.size(), 5u) << "every member, the player included";
    rows[3]->OnTouchChoose();  // Ann for leader slot 1, which is empty: holder 0
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25015});
    // The request names the office as text, the chosen member in "param" and the member who held
    // the slot in "current".
    EXPECT_EQ(sent[0].params.getText("id"), "6");
    EXPECT_EQ(sent[0].params.getLong("param"), 400);
    EXPECT_EQ(sent[0].params.getLong("current"), 0);
    EXPECT_EQ(text(dialog.listLeader[1]->nameMemb), "Ann") << "shown before the answer";
    EXPECT_FALSE(chooser.gameObject()->activeSelf());
    EXPECT_FALSE(dialog.gameObject()->activeSelf());
}

// Verif "0" lets anyone join and "1" asks for approval. A choice changes the dialog's text at
// once, but the guild data follows when the server accepts.
TEST_F(DialogGuildAdminTest, ThePolicyTextFollowsVerifAndAChoiceSendsIt) {
    for (const auto& [verif, shown] :
         {std::pair{"0", "ANY_ONE_MAY_JOIN"}, std::pair{"1", "REQUIRES_APPROVAL"}}) {
        std::string reply = inGuild(fiveMembers(), true);
        // 12 is the length of the text being replaced, its quotes, colon and space included.
        reply.replace(reply.find(R"("verif": "0")"), 12,
                      std::string(R"("verif": ")") + verif + "\"");
        DialogGuildAdmin& dialog = open(reply);
        EXPECT_EQ(text(dialog.txtVerify), shown) << verif;
    }
    // The loop ended with a guild whose verif is "1", so the dialog is opened again on a fresh
    // reply with "0".
    DialogGuildAdmin& dialog = open(inGuild(fiveMembers(), true));
    dialog.OnTouchEditTypeVerify();
    EXPECT_TRUE(dialog.boxChooseType->activeSelf());
    dialog.SelectRequiresApproval();
    EXPECT_EQ(text(dialog.txtVerify), "REQUIRES_APPROVAL");
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25011});
    EXPECT_EQ(sent[0].params.getText("verif"), "1");
    EXPECT_EQ(screen->m_curtGuild.verif, "0") << "until the server accepts";
    // The answer carries no settings, so the value written to the guild is the one kept from the
    // request.
    receive(R"({"cmdid": 25011, "ec:short": 0})");
    EXPECT_EQ(screen->m_curtGuild.verif, "1");
}

// One request carries all the settings, so an edit of the notice must repeat the others or they
// would be lost. The pattern and symbol are the two halves of avarId "pat3_sym5", and the power of
// 50000 goes out as its id "PW1".
TEST_F(DialogGuildAdminTest, ANoticeSubmitSendsTheOtherSettingsAsTheyStandAndTheReplyKeepsIt) {
    DialogGuildAdmin& dialog = open(inGuild(fiveMembers(), true));
    screen->m_curtGuild.reqPow = 50000;
    dialog.OnTouchEditNotice();
    EXPECT_TRUE(dialog.ipNotice->gameObject()->activeSelf());
    EXPECT_FALSE(dialog.txtNotice->gameObject()->activeSelf());
    dialog.ipNotice->setText("<b>new</b> notice");
    dialog.OnTouchSubmitNotice();
    EXPECT_EQ(text(dialog.txtNotice), "<b>new</b> notice");
    // With rich text on, the tags typed into the notice would be taken as formatting and not be
    // seen.
    EXPECT_FALSE(dialog.txtNotice->supportRichText()) << "shown as written";
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25011});
    const engine::ParamObject& keys = sent[0].params;
    EXPECT_EQ(keys.getText("desc"), "<b>new</b> notice");
    EXPECT_EQ(keys.getText("gPattern"), "pat3");
    EXPECT_EQ(keys.getText("gSymbol"), "sym5");
    EXPECT_EQ(keys.getText("verif"), "0");
    EXPECT_EQ(keys.getText("power"), "PW1");
    EXPECT_EQ(keys.getText("language"), "en");
    EXPECT_EQ(screen->m_curtGuild.notice, "hi");

    receive(R"({"cmdid": 25011, "ec:short": 1})");
    EXPECT_EQ(screen->m_curtGuild.notice, "hi") << "a refusal writes nothing";
    // The refused edit is submitted a second time from the same dialog, and this time the ok
    // writes it. The power and the avatar must come through unchanged.
    dialog.OnTouchSubmitNotice();
    receive(R"({"cmdid": 25011, "ec:short": 0})");
    EXPECT_EQ(screen->m_curtGuild.notice, "<b>new</b> notice");
    EXPECT_EQ(screen->m_curtGuild.reqPow, 50000);
    EXPECT_EQ(screen->m_curtGuild.avarId, "pat3_sym5");
}

// The mark on the guild's own language shows the present state and does not count as a choice.
// Confirming with it alone gives the notice, keeps the chooser open and sends nothing.
TEST_F(DialogGuildAdminTest, TheLanguageChooserSendsItsChoiceAndWithoutOneShowsItsNotice) {
    DialogGuildAdmin& dialog = open(inGuild(fiveMembers(), true));
    EXPECT_EQ(text(dialog.txtLang), "EN");
    dialog.OnTouchEditLanguage();
    DialogGuildLanguage& chooser = *dialog.dialogLanguage.get();
    ASSERT_EQ(chooser.itChecked.size(), 2u);
    EXPECT_TRUE(chooser.itChecked[0]->nodeCheck->isOn()) << "the guild's language";
    EXPECT_FALSE(chooser.itChecked[1]->nodeCheck->isOn());
    chooser.OnTouchConfirm();
    EXPECT_EQ(toasts(), std::vector<std::string>{"Choose a language"});
    EXPECT_TRUE(chooser.gameObject()->activeSelf());
    EXPECT_TRUE(sent.empty());

    // Switching the second row on is the actual choice, so the next confirm sends "vi" along with
    // the unchanged notice and closes the chooser.
    chooser.itChecked[1]->nodeCheck->setIsOn(true);
    chooser.OnTouchConfirm();
    EXPECT_FALSE(chooser.gameObject()->activeSelf());
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25011});
    EXPECT_EQ(sent[0].params.getText("language"), "vi");
    EXPECT_EQ(sent[0].params.getText("desc"), "hi");
    receive(R"({"cmdid": 25011, "ec:short": 0})");
    EXPECT_EQ(screen->m_curtGuild.language, "vi");
    EXPECT_EQ(text(dialog.txtLang), "VI");
}

// The chooser is switched on directly here and not through the dialog's button, so it has no rows
// and confirming gives the notice.
TEST_F(DialogGuildAdminTest, TheRequirementChooserHasNoRowsAndItsConfirmShowsItsNotice) {
    DialogGuildAdmin& dialog = open(inGuild(fiveMembers(), true));
    DialogRequirement& chooser = *dialog.dialogGuildRequirement.get();
    chooser.gameObject()->setActive(true);
    engine.step();
    EXPECT_TRUE(chooser.nodeContent->transform()->children().empty());
    chooser.OnTouchConfirm();
    EXPECT_EQ(toasts(), std::vector<std::string>{"Choose a level"});
    EXPECT_TRUE(chooser.gameObject()->activeSelf());
    // Set by hand in place of a row's choice. Confirming now closes the chooser and shows the
    // level in the dialog.
    chooser.reqLv = ListRequirement{"L5", 5};
    chooser.OnTouchConfirm();
    EXPECT_FALSE(chooser.gameObject()->activeSelf());
    EXPECT_EQ(text(dialog.numbRequire), "5");
    EXPECT_TRUE(sent.empty()) << "no key carries a level";
}

// Opening through the button is what fills the chooser, with one row for each entry of its
// requirement list. The row for level 1 starts checked.
TEST_F(DialogGuildAdminTest, TheRequirementButtonOpensTheChooserWithTheGuildsLevelChecked) {
    DialogGuildAdmin& dialog = open(inGuild(fiveMembers(), true));
    engine::Transform* button = dialog.transform()->find("btnRequirement");
    ASSERT_NE(button, nullptr) << "the dialog has no requirement button";
    ASSERT_TRUE(button->gameObject()->getComponent<engine::Button>()->click());
    engine.step();
    DialogRequirement& chooser = *dialog.dialogGuildRequirement.get();
    EXPECT_TRUE(chooser.gameObject()->activeInHierarchy());
    ASSERT_EQ(chooser.itChecked.size(), chooser.lstRequire.size());
    // The second row is read and chosen below, so the list needs at least two entries.
    ASSERT_GE(chooser.itChecked.size(), 2u);
    for (const auto& row : chooser.itChecked)
        EXPECT_EQ(row->nodeCheck->isOn(), row->dataToggle.lv == 1) << row->dataToggle.lv;
    EXPECT_EQ(text(chooser.itChecked[1]->txtToggle), GameManager::Translate("guild_level") + " " +
                                                         std::to_string(chooser.lstRequire[1].lv));

    chooser.itChecked[1]->nodeCheck->setIsOn(true);
    chooser.OnTouchConfirm();
    EXPECT_FALSE(chooser.gameObject()->activeSelf());
    EXPECT_EQ(text(dialog.numbRequire), std::to_string(chooser.lstRequire[1].lv));

    // The second opening must give the same number of rows; if the old ones stayed, it would be
    // twice as many.
    ASSERT_TRUE(button->gameObject()->getComponent<engine::Button>()->click());
    EXPECT_EQ(chooser.itChecked.size(), chooser.lstRequire.size()) << "rebuilt, not added to";
}

// Opening the applications sends one 25014, from the dialog and from the info panel's button
// alike. Each answer is a 25008 for a single applicant, with "choice" true to accept and false to
// refuse, and "all" false in both.
TEST_F(DialogGuildAdminTest, ApplicationsAreAskedForOnceAndAnsweredOneByOne) {
    DialogGuildAdmin& dialog = open(inGuild(fiveMembers(), true));
    dialog.onTouchApplications();
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{25014});
    DialogApplications& applications = *dialog.dialogApplications.get();
    // Closed first, so that the info panel's button has to open it again and the second request
    // can be seen.
    applications.gameObject()->setActive(false);
    sent.clear();
    info->OnTouchRequest();
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{25014}) << "the info panel's button alike";

    const auto applicant = [](std::int64_t id, const std::string& name) {
        return R"({"uid:long": )" + std::to_string(id) + R"(, "aid": "A1", "name": ")" + name +
               R"(", "sex:short": 0, "level": 9, "frame": 0, "power:long": 15000})";
    };
    receive(R"({"cmdid": 25014, "ec:short": 0, "list": [)" + applicant(700, "<i>Cy</i>") + "," +
            applicant(800, "Di") + "]}");
    ASSERT_EQ(applications.lstMembersRequire.size(), 2u);
    UserRequireGuild& first = *applications.lstMembersRequire[0].get();
    EXPECT_EQ(text(first.nameMemb), "<i>Cy</i>");
    EXPECT_FALSE(first.nameMemb->supportRichText());
    // Thousands are separated by a dot, so 15000 is shown as "15.000".
    EXPECT_EQ(text(first.power), "15.000");
    EXPECT_FALSE(applications.nodeNoResult->activeSelf());
    sent.clear();
    first.OnTouchAccept();
    applications.lstMembersRequire[1]->OnTouchCancel();
    ASSERT_EQ(cmdids(), (std::vector<std::int32_t>{25008, 25008}));
    EXPECT_EQ(sent[0].params.getLong("id"), 700);
    EXPECT_TRUE(sent[0].params.getBool("choice"));
    EXPECT_FALSE(sent[0].params.getBool("all"));
    EXPECT_EQ(sent[1].params.getLong("id"), 800);
    EXPECT_FALSE(sent[1].params.getBool("choice"));
    EXPECT_FALSE(sent[1].params.getBool("all"));
    EXPECT_FALSE(first.gameObject()->activeSelf());

    // The row was hidden by its own answer. It is shown again by hand, so that its hiding below
    // can be put down to the empty list.
    applications.lstMembersRequire[0]->gameObject()->setActive(true);
    receive(R"({"cmdid": 25014, "ec:short": 0, "list": []})");
    EXPECT_TRUE(applications.nodeNoResult->activeSelf());
    EXPECT_FALSE(applications.lstMembersRequire[0]->gameObject()->activeSelf());
    EXPECT_EQ(applications.lstMembersRequire.size(), 2u) << "rows are kept";
}

// Before SetDataMember there is nobody to act on, so both buttons send nothing. Afterwards the
// friend request goes out first and carries Ann's id, 400.
TEST_F(DialogGuildAdminTest, TheMemberInfoDialogActsOnlyWithAMember) {
    auto* dialog = engine::GameObject::create("DialogMemberInfo")->addComponent<DialogMemberInfo>();
    sent.clear();
    dialog->RequestAddFriend();
    dialog->OnTouchMessage();
    EXPECT_TRUE(sent.empty());
    M_MemberInGuild ann;
    ann.id = 400;
    dialog->SetDataMember(ann);
    dialog->RequestAddFriend();
    dialog->OnTouchMessage();
    ASSERT_EQ(cmdids(), (std::vector<std::int32_t>{61014, 31000}));
    EXPECT_EQ(sent[0].params.getLong("uid"), 400);
}

}  // namespace

namespace {

using AdminDialogInHomeTest = guild_test::AllianceInHomeFixture;

// The dialog is reached the way a player reaches it, through the settings box and its button,
// because the touches below are tested by position against the objects on the screen.
TEST_F(AdminDialogInHomeTest, ATouchBesideThePolicyBoxClosesItAndOnePressOpensItAgain) {
    info->OnTouchSetting();
    engine::Transform* admin = info->BoxSettings->transform()->find("btnAdmin");
    ASSERT_NE(admin, nullptr);
    ASSERT_TRUE(admin->gameObject()->getComponent<engine::Button>()->click());
    engine.step();
    DialogGuildAdmin* dialog = info->dialogAdmin.get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->gameObject()->activeInHierarchy());
    dialog->OnTouchEditTypeVerify();
    engine.step();
    ASSERT_TRUE(dialog->boxChooseType->activeSelf());
    // A touch at the box's own position counts as inside and must not close it.
    touchAt(dialog->boxChooseType->transform()->position());
    EXPECT_TRUE(dialog->boxChooseType->activeSelf()) << "a touch on the box itself";
    touchAt({2.0f, 2.0f, 0.0f});
    EXPECT_FALSE(dialog->boxChooseType->activeSelf()) << "a touch on empty space";
    // The flag has to go down together with the box. If it stayed up, the dialog would still count
    // the box as shown, and one press might not bring it back.
    EXPECT_FALSE(dialog->isShow);
    dialog->OnTouchEditTypeVerify();
    EXPECT_TRUE(dialog->boxChooseType->activeSelf()) << "one press";
}

}  // namespace
