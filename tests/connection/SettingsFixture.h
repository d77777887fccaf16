#pragma once
// The account screens against the in-process local server: a logged-in connection, the
// screens' templates registered, and helpers to open a screen, read what the server received
// and tell that a request did not go (a ping sent after it marks where it would be).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ConnectionFixture.h"
#include "LocalServer.h"
#include "connection/CmdDefine.h"
#include "connection/HandleUserInfo.h"
#include "connection/SettingsScreens.h"
#include "connection/ZoneSendUtil.h"
#include "data/QuickFunction.h"
#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Templates.h"
#include "shell/TempNoti.h"

namespace connection_test {

class SettingsFixture : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
        server = startLocalServer(R"({"zone": "Z", "loginApi": {"loginKey": "k"},
                                      "player": {"uId:long": 42, "sid": 2}})");
        ASSERT_NE(server, nullptr);
        engine::PlayerPrefs::SetString("loginToken", "k");
        connection().handleLogin = std::make_unique<MarkLoggedIn>(connection());
        ConnectionHooks::sendLoginRequest = [](const std::string& token, std::int32_t,
                                               std::int32_t) {
            engine::ParamObject params;
            params.putInt(CmdDefine::CMDID, CmdDefine::LOGIN);
            params.putText("tk", token);
            connection().SendLogin("Z", params);
        };
        ServersManager::GameConnect({.host = "127.0.0.1", .port = server->port(), .zone = "Z"});
        ASSERT_TRUE(frameUntil([] { return connection().isLoggedIn; }));
        GameHandleExtension::registerHandler(ResponseHandler::HandleUserInfo,
                                             &HandleUserInfo::onMessage);
        registerSettingsScreens();
    }

    void TearDown() override {
        HandleUserInfo::screens = {};
        QuickFunction::resetGuard();
        SmartFoxConnection::clearRegistries();
        server.reset();
        engine::config::reset();
        engine::config::setFolder("config");
        ConnectionFixture::TearDown();
    }

    /// The screen's component from a fresh copy of its template.
    template <class Screen>
    static Screen* open(const char* path) {
        engine::GameObject* root = engine::Instantiate(path);
        EXPECT_NE(root, nullptr) << path;
        return root ? root->getComponent<Screen>() : nullptr;
    }

    /// The next request for (extension, cmdid) not returned before, framing while it travels;
    /// nullopt when none arrives.
    std::optional<devserver::ReceivedRequest> next(const std::string& extension,
                                                   std::int32_t cmdid) {
        std::optional<devserver::ReceivedRequest> request;
        frameUntil([&] {
            request = server->waitForRequest(extension, cmdid, std::chrono::milliseconds(0));
            return request.has_value();
        });
        return request;
    }
    std::optional<engine::ParamObject> nextUser(std::int32_t cmdid) {
        auto request = next("user", cmdid);
        if (!request) return std::nullopt;
        return request->params;
    }

    /// How many (extension, cmdid) requests the server has, once everything sent before this
    /// call has arrived (a ping goes out last and the server keeps arrival order).
    std::size_t sentSoFar(const std::string& extension, std::int32_t cmdid) {
        ZoneSendUtil::PingSendUtil();
        EXPECT_TRUE(next("zone", CmdDefine::PING));
        std::size_t count = 0;
        for (const auto& request : server->requests())
            count += request.extension == extension && request.cmdid == cmdid;
        return count;
    }

    static std::vector<std::string> toastTexts() {
        std::vector<std::string> texts;
        for (engine::Transform* child : GameManager::instance->transform()->children())
            if (auto* toast = child->gameObject()->getComponent<TempNoti>())
                texts.push_back(toast->tempNotiText);
        return texts;
    }
    /// The text the game manager's toast gives a code (or a notice text); shows one more.
    static std::string toastFor(const std::string& code, bool isText) {
        GameManager::instance->showNoti(code, isText);
        return toastTexts().back();
    }

    std::unique_ptr<devserver::DevServer> server;
};

}  // namespace connection_test
