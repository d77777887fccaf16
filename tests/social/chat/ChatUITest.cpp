// The chat screen headless over a game manager with joined chat rooms, a recorder in place of
// the connection, and the replies and pushes fed to the chat handler.

#include "social/chat/ChatUI.h"
#include "support/game/ServerDoors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/AvaPrf.h"
#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/net/GameClient.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/TempNoti.h"
#include "social/M_Friend.h"
#include "social/chat/ChatHandle.h"
#include "social/chat/ChatRowParts.h"
#include "social/chat/ChatText.h"
#include "social/chat/ChatTranslation.h"
#include "social/chat/ItemTextChat.h"
#include "social/chat/ItemTypeChat.h"
#include "social/chat/NodeChat.h"
#include "social/chat/NodePrivateChat.h"
#include "support/EngineHarness.h"

namespace {

constexpr std::int64_t kMe = 100;
constexpr std::int64_t kAnn = 200;
constexpr std::int64_t kBob = 300;

engine::ParamObject params(const std::string& annotatedJson) {
    std::string error;
    auto made = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(made) << error;
    return made.value_or(engine::ParamObject());
}

std::string messageJson(std::int64_t uid, const std::string& text) {
    return R"({"uid:long": )" + std::to_string(uid) + R"(, "name": "P)" + std::to_string(uid) +
           R"(", "mess": ")" + text + R"(", "time": 5, "level": 2, "frame": 0, "aid": "1"})";
}

std::string pushJson(std::int64_t sender, std::int64_t receiver, int type,
                     const std::string& text) {
    return R"({"cmdid": 31003, "ec:short": 0, "sender:long": )" + std::to_string(sender) +
           R"(, "receiver:long": )" + std::to_string(receiver) + R"(, "type": )" +
           std::to_string(type) + R"(, "name": "P)" + std::to_string(sender) + R"(", "mess": ")" +
           text + R"(", "time": 9, "level": 3, "frame": 1, "aid": "2"})";
}

class ChatUITest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->m_User.uId = kMe;
        for (std::int32_t kind : {0, 1, 2}) {
            M_Room room;
            engine::GameRoom joined;
            joined.id = 10 + kind;
            room.m_sfsRoom = std::move(joined);
            manager->chatRoomDict.insert_or_assign(kind, std::move(room));
        }
        previous = testing_support::replaceRoomDoor(
            [this](const std::string&, const engine::ParamObject& sent, const engine::GameRoom*) {
                requests.push_back(sent);
            });
        engine::Templates::add("Prefabs/Profile/AvaPrf", &AvaPrf::build);
        ChatUI::registerFeature();
        screen =
            engine::Instantiate(std::string("Other/") + ChatUI::kTemplate)->getComponent<ChatUI>();
        engine.step();
    }
    void TearDown() override {
        testing_support::replaceRoomDoor(std::move(previous));
        ChatHandle::screens = {};
    }

    void load(const std::string& chatsJson) {
        ChatHandle::onMessage(
            params(R"({"cmdid": 31000, "ec:short": 0, "list": [)" + chatsJson + "]}"));
        engine.step();
    }
    std::vector<ItemTextChat*> rows() const {
        std::vector<ItemTextChat*> found;
        engine::GameObject* content = screen->boxChat->boxChatContent.get();
        for (engine::Transform* row : content->transform()->children())
            if (!row->gameObject()->isDestroyFlagged() && row->gameObject()->activeSelf())
                found.push_back(row->gameObject()->getComponent<ItemTextChat>());
        return found;
    }
    std::vector<std::int32_t> sentCommands() const {
        std::vector<std::int32_t> ids;
        for (const auto& sent : requests) ids.push_back(sent.getInt(CmdDefine::CMDID));
        return ids;
    }

    GameManager* manager = nullptr;
    ChatUI* screen = nullptr;
    ServerRequests::RoomDoor previous;
    std::vector<engine::ParamObject> requests;
};

TEST_F(ChatUITest, ShowingLoadsAndALoadWithoutTheAllianceHidesItsTab) {
    EXPECT_EQ(sentCommands(), std::vector<std::int32_t>{31000});
    load(R"({"type": 0, "mess": [)" + messageJson(kAnn, "two") + "," + messageJson(kMe, "one") +
         R"(]}, {"type": 1, "mess": []})");
    EXPECT_FALSE(screen->arrButton[2]->gameObject()->activeSelf());
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->m_mess.message, "one") << "the reply's order reversed";
    EXPECT_EQ(shown[0]->gameObject()->name(), "ItemMainChat") << "an own message uses the own row";
    load(R"({"type": 2, "mess": []})");
    EXPECT_TRUE(screen->arrButton[2]->gameObject()->activeSelf());
}

TEST_F(ChatUITest, PushesOfTheShownKindAppendAndScrollAndPrivateOnesStayOutOfPublicTabs) {
    load(R"({"type": 0, "mess": []}, {"type": 1, "mess": []})");
    screen->boxChat->scrollChat->setVerticalNormalizedPosition(1.0f);
    ChatHandle::onMessage(params(pushJson(kAnn, 0, 0, "hi all")));
    ChatHandle::onMessage(params(pushJson(kAnn, 0, 1, "channel only")));
    ChatHandle::onMessage(params(pushJson(kAnn, kMe, 3, "private")));
    ChatHandle::onMessage(params(pushJson(kAnn, 0, 2, "no alliance loaded")));
    engine.step();
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->m_mess.message, "hi all");
    EXPECT_FLOAT_EQ(screen->boxChat->scrollChat->verticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(screen->m_dictChat.at(1).lstMess.size(), 1u) << "another public kind is stored";
    EXPECT_EQ(screen->m_dictChatPrivate.at(kAnn).receiverName, "P200")
        << "a private push opens the partner's conversation";
    EXPECT_FALSE(screen->m_dictChat.contains(2));

    screen->gameObject()->setActive(false);
    ChatHandle::onMessage(params(pushJson(kAnn, 0, 0, "lost")));
    EXPECT_TRUE(screen->m_dictChat.empty()) << "a push while hidden is not kept";
}

TEST_F(ChatUITest, TheOpenerSendsHelloOnlyToANewPartner) {
    load(R"({"type": 0, "mess": []}, {"type": 3, "receiver:long": 200, "name": "Ann", "mess": [)" +
         messageJson(kAnn, "old") + "]}");
    requests.clear();
    M_Friend ann;
    ann.uid = kAnn;
    screen->CreatePMFromGuildScene(3, ann);
    engine.runFor(0.3);
    EXPECT_TRUE(requests.empty()) << "a loaded conversation opens without a send";
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(screen->curtUID, kAnn);

    M_Friend bob;
    bob.uid = kBob;
    screen->CreatePMFromGuildScene(3, bob);
    engine.runFor(0.3);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].getText("mess"), "Hello!");
    EXPECT_EQ(requests[0].getLong("uid"), kBob);
    EXPECT_EQ(requests[0].getInt("type"), 3);
    EXPECT_TRUE(rows().empty());
    ChatHandle::onMessage(params(pushJson(kMe, kBob, 3, "Hello!")));
    engine.step();
    ASSERT_EQ(rows().size(), 1u) << "the push back shows in the open conversation";
    EXPECT_EQ(rows()[0]->gameObject()->name(), "ItemMainChat");
}

TEST_F(ChatUITest, PrivateConversationsAreListedInTheServersOrderAndNewOnesLast) {
    const auto conversation = [](std::int64_t partner) {
        return R"({"type": 3, "receiver:long": )" + std::to_string(partner) + R"(, "name": "P)" +
               std::to_string(partner) + R"(", "mess": [)" + messageJson(partner, "x") + "]}";
    };
    constexpr std::int64_t kCid = 150;
    load(R"({"type": 0, "mess": []}, )" + conversation(kBob) + "," + conversation(kAnn));
    ChatHandle::onMessage(params(pushJson(kCid, kMe, 3, "new")));
    ChatHandle::onMessage(params(pushJson(kBob, kMe, 3, "again")));
    screen->SetUIButton(3);
    engine.step();
    std::vector<std::string> names;
    engine::GameObject* content = screen->boxPrivateChat->boxContent.get();
    for (engine::Transform* row : content->transform()->children())
        if (!row->gameObject()->isDestroyFlagged())
            names.push_back(row->gameObject()->getComponent<ItemPrivateChat>()->name->text());
    EXPECT_EQ(names, (std::vector<std::string>{"P300", "P200", "P150"}));
}

TEST_F(ChatUITest, ADeleteWaitsForItsReply) {
    load(R"({"type": 0, "mess": []}, {"type": 3, "receiver:long": 200, "name": "Ann", "mess": [)" +
         messageJson(kAnn, std::string(101, 'a')) + "]}");
    screen->SetUIButton(3);
    engine.step();
    NodePrivateChat& list = *screen->boxPrivateChat.get();
    ASSERT_EQ(list.m_dictUI.size(), 1u);
    auto* row = list.m_dictUI.at(kAnn)->getComponent<ItemPrivateChat>();
    EXPECT_EQ(row->txtChat->text(), std::string(90, 'a') + "...");
    requests.clear();
    row->OnDelete();
    ASSERT_EQ(sentCommands(), std::vector<std::int32_t>{31007});
    engine.step();
    EXPECT_EQ(list.m_dictUI.size(), 1u) << "the row stays until the reply";
    ChatHandle::onMessage(params(R"({"cmdid": 31007, "ec:short": 0, "uid:long": 200})"));
    EXPECT_TRUE(list.m_dictUI.empty());
    EXPECT_FALSE(screen->m_dictChatPrivate.contains(kAnn));
}

TEST_F(ChatUITest, RowsShowMarkupLiterallyStickersAndTranslationsInTheCurrentLanguage) {
    const std::string emoji = ChatText::emojiMarkup(3);
    load(R"({"type": 0, "mess": [)" + messageJson(kAnn, "vjrstk|3") + "," +
         messageJson(kAnn, "<b>x</b>" + emoji) + "]}");
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->txtChat->text(), "&lt;b>x&lt;/b>" + emoji);
    EXPECT_FALSE(shown[1]->boxTextChat->activeSelf());
    EXPECT_TRUE(shown[1]->imgSticker->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(shown[1]->row().sizeDelta().y,
                    ItemTextChat::kTemplateHeight * ItemTextChat::kStickerScale);

    ChatTranslation::translator().addPhrase("en", "<b>x</b>", "[x]");
    shown[0]->TestFunc();
    EXPECT_FALSE(shown[0]->btnTranslate->interactable());
    engine.step();
    EXPECT_FALSE(shown[0]->btnTranslate->gameObject()->activeSelf());
    EXPECT_EQ(shown[0]->txtChat->text(),
              "&lt;b>x&lt;/b>" + emoji + " \n " + std::string(33, '_') + " \n[x]");
}

TEST_F(ChatUITest, EachRowIsMeasuredAtMostOnceWhenFilled) {
    std::string many;
    for (int i = 0; i < 50; ++i) many += (i ? "," : "") + messageJson(kAnn, std::string(60, 'w'));
    const std::uint64_t before = ChatRowParts::measureCount();
    load(R"({"type": 0, "mess": [)" + many + "]}");
    engine.step(3);
    EXPECT_EQ(ChatRowParts::measureCount() - before, 50u);
    EXPECT_GT(rows()[0]->row().sizeDelta().y, ItemTextChat::kTemplateHeight)
        << "a long text grows its row";
}

// A long chat keeps a few rows: at its end they show the last messages, each row only its
// own message, and a translation stays with its message when the row is reused.
TEST_F(ChatUITest, ALongChatRecyclesItsRowsAndATranslationStaysWithItsMessage) {
    std::string many;
    for (int i = 0; i < 200; ++i) {
        const std::string text = "m" + std::to_string(i) + (i % 5 ? "" : std::string(60, 'w'));
        many += (i ? "," : "") + messageJson(i % 2 ? kAnn : kMe, text);
    }
    load(R"({"type": 0, "mess": [)" + many + "]}");
    engine.step();
    EXPECT_LT(screen->boxChat->boxChatContent->transform()->childCount(), 40)
        << "a few rows, not one a message";
    const auto rowOf = [this](const std::string& text) -> ItemTextChat* {
        for (ItemTextChat* row : rows())
            if (row->m_mess.message == text) return row;
        return nullptr;
    };
    ItemTextChat* newest = rowOf("m199");  // the reply's order reversed: shown first
    ASSERT_NE(newest, nullptr);
    ChatTranslation::translator().addPhrase("en", "m199", "[t]");
    newest->TestFunc();
    engine.step();
    const std::string translated = "m199 \n " + std::string(33, '_') + " \n[t]";
    EXPECT_EQ(newest->txtChat->text(), translated);

    screen->boxChat->scrollChat->setVerticalNormalizedPosition(0.0f);
    engine.step();
    ItemTextChat* oldest = rowOf("m0" + std::string(60, 'w'));
    ASSERT_NE(oldest, nullptr) << "the end shows the last message";
    EXPECT_GT(oldest->row().sizeDelta().y, ItemTextChat::kTemplateHeight);
    for (ItemTextChat* row : rows()) {
        EXPECT_EQ(row->txtChat->text(), row->m_mess.message) << "only its own message";
        EXPECT_EQ(row->gameObject()->name(),
                  row->m_mess.uId == kMe ? "ItemMainChat" : "ItemGuestChat");
    }
    EXPECT_LT(screen->boxChat->boxChatContent->transform()->childCount(), 40)
        << "at most the rows the view holds of each kind";

    screen->boxChat->scrollChat->setVerticalNormalizedPosition(1.0f);
    engine.step();
    newest = rowOf("m199");
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->txtChat->text(), translated);
}

TEST_F(ChatUITest, SendingTakesTheInputAndAnEmptyInputSendsNothing) {
    requests.clear();
    screen->OnTouchSend();
    EXPECT_TRUE(requests.empty());
    screen->appendToInput("hi");
    screen->appendToInput(ChatText::emojiMarkup(1));
    screen->OnTouchSend();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].getText("mess"), "hi" + ChatText::emojiMarkup(1));
    EXPECT_EQ(requests[0].getInt("type"), 0);
    EXPECT_EQ(screen->txtInputTMP->text(), "");
}

TEST_F(ChatUITest, WithoutTheGlobalRoomASendKeepsTheTextAndSaysTheChatIsNotJoined) {
    manager->chatRoomDict.erase(0);
    requests.clear();
    screen->appendToInput("hi");
    screen->OnTouchSend();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(screen->txtInputTMP->text(), "hi") << "the message is not lost";
    std::vector<std::string> toasts;
    for (engine::Transform* child : manager->transform()->children())
        if (const auto* toast = child->gameObject()->getComponent<TempNoti>())
            toasts.push_back(toast->tempNotiText);
    EXPECT_EQ(toasts, std::vector<std::string>{GameManager::Translate("LB_ChatNotJoined")});
}

TEST_F(ChatUITest, SummaryRowsShowTheLastMessageUnderTheirBadge) {
    auto* row = engine::GameObject::create("Summary")->addComponent<ItemTypeChat>();
    row->typeName = engine::GameObject::create("Type")->addComponent<engine::Text>();
    row->txtMess = engine::GameObject::create("Mess")->addComponent<engine::Text>();
    M_Chat conversation;
    conversation.type = 3;
    conversation.receiverId = kAnn;
    conversation.receiverName = "<b>Ann</b>";
    M_MessageChat last;
    last.message = "bye";
    conversation.lstMess.push_back(last);
    EXPECT_EQ(ItemTypeChat::badgeOf(conversation), "chat#item_3_200");
    row->SetData(conversation);
    EXPECT_EQ(row->typeName->text(), "&lt;b>Ann&lt;/b>");
    EXPECT_EQ(row->txtMess->text(), "bye");

    M_Chat channel;
    channel.type = 1;
    EXPECT_EQ(ItemTypeChat::badgeOf(channel), "chat#item_1");
    manager->chatRoomDict.at(1).m_roomName = "Channel 7";
    row->SetData(channel);
    EXPECT_EQ(row->typeName->text(), "Channel 7") << "a public chat is titled by its room";
}

}  // namespace
