/*
 * Builds the mail screen in memory and lets a test act as the server. SetUp writes the terms and
 * tables, creates the manager and the badges, puts a recorder in place of the outgoing connection
 * and makes the screen last, because it relies on what came before. A test then shows the screen,
 * passes JSON replies to MailHandle::onMessage and compares the rows, badges, toasts and the
 * recorded requests. TearDown takes back the global hooks that point into the fixture.
 */
#pragma once
// The mail screen over a game manager, a badge tree holding "mail", test terms, a mail
// lifetime of 7 days and a recorder in place of the connection.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/QuickFunction.h"
#include "data/ServerRequests.h"
#include "data/TableFixture.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/Localization.h"
#include "platform/net/ParamObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/TempNoti.h"
#include "shell/UiBuild.h"
#include "social/M_Mail.h"
#include "social/MailHandle.h"
#include "social/MailManager.h"
#include "social/MailPref_Script.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"
#include "support/game/ServerDoors.h"

namespace social_test {

/// One request as the recorder saw it: "mail 40001 m7" (the id only when sent).
using SentLog = std::vector<std::string>;

// Bad JSON fails the test with the parser's message but still returns an empty object, so the
// caller runs on.
inline engine::ParamObject params(const std::string& annotatedJson) {
    std::string error;
    auto made = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(made) << error;
    return made.value_or(engine::ParamObject());
}

/// One element of a list reply.
inline std::string mailJson(const std::string& id, bool unread, bool waiting, int ageSeconds,
                            const std::string& attachments = "",
                            const std::string& title = "Reward|5|Arena") {
    // The flags read backwards further on: "sread" true means still unread and ends up in isRead,
    // "srec" true means attachments still wait and ends up in isRecive. "time" is the mail's age
    // in seconds.
    return R"({"id": ")" + id + R"(", "sread": )" + (unread ? "true" : "false") + R"(, "srec": )" +
           (waiting ? "true" : "false") + R"(, "title": ")" + title +
           R"(", "content": "Body", "time": )" + std::to_string(ageSeconds) + R"(, "listI": [)" +
           attachments + "]}";
}

// Keeps the given order. The reader turns it round, so the last mail given is the first one
// listed.
inline std::string listReply(const std::vector<std::string>& mails) {
    std::string joined;
    for (const std::string& mail : mails) joined += (joined.empty() ? "" : ",") + mail;
    return R"({"cmdid": 40008, "ec:short": 0, "list": [)" + joined + "]}";
}

// A success reply names no mail. The screen has to know by itself which request it answers.
inline engine::ParamObject okReply(int cmdid) {
    return params(R"({"cmdid": )" + std::to_string(cmdid) + R"(, "ec:short": 0})");
}

class MailFixture : public testing_support::EngineTest {
protected:
    static constexpr int kDay = 86'400;

    void SetUp() override {
        engine::storage::setDataFolder(dataFolder.path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the terms are made from its folder.
        std::ofstream(termsFolder / "en.json") << R"({"name": "English", "terms": {
            "Mail_Reward": "Rank [1] in [2]", "Mail_Swap": "[2] before [1]",
            "Mail_Plain": "Welcome", "Mail_Empty": "", "LB_Expires": "Expires in",
            "ERR_S1012": "Nothing to delete", "ERR_S1013": "Nothing to collect",
            "Mail_DeleteAll": "Delete?", "Yes": "Yes", "No": "No"}})";
        terms.emplace(termsFolder.path());
        GameManager::setLocalization(&*terms);
        tables.write("CFG_Mail/time", R"({"expire": 7})");
        tables.write("CFG_Mail/MailConfig", R"({"max_mail": "100"})");
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        badges->UpdateTree("mail", "");
        badges->RecNoti(true, {"mail"});
        registerCellTemplates();
        MailManager::registerTemplates();
        // The guard against repeated requests outlives a single test. Without the reset a list
        // request could be held back because an earlier test had just sent one.
        QuickFunction::resetGuard();
        // Installed before the screen exists, so that no request slips past the recorder. The
        // lambda holds this, which is why TearDown must put the old door back.
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& sentParams) {
                std::string line = extension + " " + std::to_string(sentParams.getInt("cmdid"));
                if (sentParams.containsKey("id")) line += " " + sentParams.getText("id");
                sent.push_back(line);
            });
        engine::GameObject* canvas = ui_build::screenRoot("Canvas");
        screen = MailManager::create(canvas->transform());
    }

    void TearDown() override {
        testing_support::replaceDoor(previousDoor);
        // The global pointer aims at the terms member and has to be cleared before the fixture is
        // destroyed.
        GameManager::setLocalization(nullptr);
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
    }

    /// Shows the screen and answers its list request with `mails`.
    void showWith(const std::vector<std::string>& mails) {
        // Showing the screen sends the list request. The reply is then delivered by hand and the
        // record emptied, so a test sees just its own requests.
        screen->gameObject()->setActive(true);
        MailHandle::onMessage(params(listReply(mails)));
        sent.clear();
    }

    // The rows in screen order, without slots whose row is gone.
    std::vector<MailPref_Script*> rows() const {
        std::vector<MailPref_Script*> shown;
        for (const auto& row : screen->listMailPrefScript)
            if (row.get()) shown.push_back(row.get());
        return shown;
    }

    /// The texts of the toasts shown so far.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (engine::Transform* child : manager->transform()->children()) {
            const auto* toast = child->gameObject()->getComponent<TempNoti>();
            if (toast && toast->tempNotiLabel.get()) texts.push_back(toast->tempNotiLabel->text());
        }
        return texts;
    }

    // Returns null for a mail that has no row at the moment, for example an expired one or one
    // scrolled out of view.
    MailPref_Script* row(const std::string& id) const {
        for (MailPref_Script* shown : rows())
            if (shown->mail->id == id) return shown;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the folders declared first outlast the tables and
    // terms that use them.
    testing_support::ScopedTempFolder dataFolder;
    testing_support::ScopedTempFolder termsFolder;
    testing_support::TableFixture tables;
    std::optional<engine::Localization> terms;
    GameManager* manager = nullptr;
    NotiManager* badges = nullptr;
    MailManager* screen = nullptr;
    SentLog sent;
    ServerRequests::Door previousDoor;
};

}  // namespace social_test
