#include "devserver/DevServer.h"

#include "devserver/GameSocketServer.h"
#include "devserver/HttpService.h"
#include "devserver/LoginPayload.h"
#include "devserver/Loopback.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace devserver {
namespace {

bool isParamObjectText(const std::string& text, std::string_view what) {
    std::string why;
    if (engine::ParamObject::fromAnnotatedJson(text, &why)) return true;
    engine::log::error("devserver: ", what, " is not a parameter object: ", why);
    return false;
}

bool isValidStep(const ScriptedStep& step) {
    if (step.replyJson && !isParamObjectText(*step.replyJson, "a reply")) return false;
    for (const ScriptedRoom& room : step.rooms) {
        if (!isParamObjectText(room.variablesJson, "room variables")) return false;
    }
    for (const ScriptedPush& push : step.pushes) {
        if (!isParamObjectText(push.paramsJson, "a push")) return false;
    }
    return true;
}

}  // namespace

DevServer::DevServer(Scenario scenario, DevServerDef def)
    : state_(std::move(scenario)), def_(std::move(def)) {}

DevServer::~DevServer() {
    stop();
}

bool DevServer::start(std::string* error) {
    if (socket_) {
        if (error) *error = "the server is already running";
        return false;
    }
    if (def_.cipherKey.size() != kLoginCipherKeyBytes) {
        if (error) *error = "the login cipher key must be 16 bytes";
        return false;
    }
    auto socket = std::make_unique<GameSocketServer>(state_);
    const auto port = socket->start(def_.port, error);
    if (!port) return false;
    auto http = std::make_unique<HttpService>(
        state_,
        HttpServiceDef{.port = def_.httpPort, .gamePort = *port, .cipherKey = def_.cipherKey});
    const auto httpPort = http->start(error);
    if (!httpPort) return false;  // socket stops as it goes out of scope
    socket_ = std::move(socket);
    http_ = std::move(http);
    port_ = lastPort_ = *port;
    httpPort_ = lastHttpPort_ = *httpPort;
    return true;
}

void DevServer::stop() {
    if (http_) http_->stop();
    if (socket_) socket_->stop();
    http_.reset();
    socket_.reset();
    port_ = 0;
    httpPort_ = 0;
}

bool DevServer::restart(std::string* error) {
    stop();
    def_.port = lastPort_;
    def_.httpPort = lastHttpPort_;
    return start(error);
}

void DevServer::setLoginAnswer(LoginAnswer answer) {
    state_.setLoginAnswer(answer);
}

std::string DevServer::httpBase() const {
    return std::string("http://") + kLoopbackHost + ":" + std::to_string(httpPort_);
}

bool DevServer::setReply(const std::string& extension, std::int32_t cmdid,
                         const std::string& replyJson) {
    ScriptedStep step;
    step.replyJson = replyJson;
    return setScript(extension, cmdid, ReplyScript{{std::move(step)}});
}

bool DevServer::setScript(const std::string& extension, std::int32_t cmdid, ReplyScript script) {
    if (script.steps.empty()) {
        engine::log::error("devserver: a script for ", extension, " ", cmdid, " needs a step");
        return false;
    }
    for (const ScriptedStep& step : script.steps) {
        if (!isValidStep(step)) return false;
    }
    state_.setReply({extension, cmdid}, std::move(script));
    return true;
}

void DevServer::setLoginApi(LoginApiScript login) {
    state_.setLoginApi(std::move(login));
}

bool DevServer::setPlayer(const std::string& playerJson) {
    if (!isParamObjectText(playerJson, "the player record")) return false;
    state_.setPlayerJson(playerJson);
    return true;
}

bool DevServer::push(const std::string& extension, const std::string& paramsJson) {
    if (!socket_ || !isParamObjectText(paramsJson, "a push")) return false;
    socket_->push(ScriptedPush{extension, paramsJson});
    return true;
}

bool DevServer::joinRoom(ScriptedRoom room) {
    if (!socket_ || !isParamObjectText(room.variablesJson, "room variables")) return false;
    socket_->joinRoom(std::move(room));
    return true;
}

void DevServer::leaveRoom(std::int32_t roomId) {
    if (socket_) socket_->leaveRoom(roomId);
}

void DevServer::disconnectAll(const std::string& reason) {
    if (socket_) socket_->disconnectAll(reason);
}

std::optional<ReceivedRequest> DevServer::waitForRequest(const std::string& extension,
                                                         std::int32_t cmdid,
                                                         std::chrono::milliseconds timeout) {
    return state_.waitForRequest({extension, cmdid}, timeout);
}

bool DevServer::waitForLogins(std::size_t count, std::chrono::milliseconds timeout) {
    return state_.waitForLogins(count, timeout);
}

}  // namespace devserver
