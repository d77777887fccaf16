#include "devserver/HttpService.h"

#include <httplib.h>

#include <atomic>
#include <thread>

#include "devserver/LoginPayload.h"
#include "devserver/Loopback.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/SafePath.h"

namespace devserver {
namespace {

constexpr const char* kJson = "application/json";

void refuse(httplib::Response& res, int status, const std::string& why) {
    engine::log::error("devserver http: ", why);
    res.status = status;
    res.set_content(why, "text/plain");
}

std::string contentTypeOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".json") return kJson;
    if (extension == ".zip") return "application/zip";
    return "application/octet-stream";
}

}  // namespace

struct HttpService::Impl {
    ServerState& state;
    HttpServiceDef def;
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> listenReturned{false};

    Impl(ServerState& s, HttpServiceDef d) : state(s), def(std::move(d)) {
        // One request per connection: an idle kept-alive connection would hold stop() for the
        // library's whole keep-alive timeout.
        server.set_keep_alive_max_count(1);
        route();
    }

    void route() {
        server.Get("/sdk/public", [this](const httplib::Request& req, httplib::Response& res) {
            loginApi(req, res);
        });
        server.Get("/battledata/battledata",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       storedBattle(req, res);
                   });
        // Registered last: the routes above take precedence over a content path.
        server.Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            contentFile(req.matches[1].str(), res);
        });
    }

    void loginApi(const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("cmd") != "get_login_info") {
            return refuse(res, 400, "login API: unknown cmd");
        }
        std::string why;
        const auto call = decodeLoginPayload(req.get_param_value("data"), def.cipherKey, &why);
        if (!call) return refuse(res, 400, "login API: " + why);
        state.record(*call);  // the credential is kept for tests, never logged

        const LoginApiScript script = state.loginApi();
        engine::ParamObject answer;
        if (script.errorCode) {
            answer.putInt("ec", *script.errorCode);
        } else {
            answer.putInt("port", def.gamePort);
            answer.putText("zone", state.zone());
            answer.putText("login_key", script.loginKey);
        }
        res.set_content(answer.toJson(), kJson);
    }

    void storedBattle(const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("cmd") != "getData")
            return refuse(res, 400, "battledata: unknown cmd");
        const std::string id = req.get_param_value("id");
        const std::filesystem::path folder = state.battleDir();
        if (folder.empty()) return refuse(res, 404, "battledata: the scenario stores no battles");
        const auto file =
            engine::storage::resolveUnder(folder, id, engine::storage::Kind::PlainName);
        if (!file) return refuse(res, 400, "battledata: refused battle id");
        const auto text = engine::files::readText(*file);
        if (!text) return refuse(res, 404, "battledata: no stored battle " + id);

        engine::ParamObject answer;
        answer.putText("data", *text);
        answer.putText("battleID", id);
        res.set_content(answer.toJson(), kJson);
    }

    void contentFile(const std::string& relativePath, httplib::Response& res) {
        state.recordContentRequest(relativePath);
        const std::filesystem::path folder = state.contentDir();
        if (folder.empty()) return refuse(res, 404, "content: the scenario serves no content");
        const auto file = engine::storage::resolveUnder(folder, relativePath,
                                                        engine::storage::Kind::RelativePath);
        if (!file) return refuse(res, 400, "content: refused path");
        std::error_code code;
        if (!std::filesystem::is_regular_file(*file, code)) {
            return refuse(res, 404, "content: no file " + relativePath);
        }
        auto body = engine::files::readText(*file);  // bytes as they are, zip or text
        if (!body) return refuse(res, 500, "content: " + body.error);
        res.set_content(std::move(*body), contentTypeOf(*file));
    }
};

HttpService::HttpService(ServerState& state, HttpServiceDef def)
    : impl_(std::make_unique<Impl>(state, std::move(def))) {}

HttpService::~HttpService() {
    stop();
}

std::optional<std::uint16_t> HttpService::start(std::string* error) {
    ENGINE_ASSERT(!impl_->thread.joinable(), "HttpService started twice");
    if (impl_->thread.joinable()) return std::nullopt;
    httplib::Server& server = impl_->server;
    int port = impl_->def.port;
    if (port == 0) {
        port = server.bind_to_any_port(kLoopbackHost);
    } else if (!server.bind_to_port(kLoopbackHost, port)) {
        port = -1;
    }
    if (port <= 0) {
        if (error) *error = "cannot bind HTTP port " + std::to_string(impl_->def.port);
        return std::nullopt;
    }
    impl_->thread = std::thread([impl = impl_.get()] {
        impl->server.listen_after_bind();
        impl->listenReturned = true;
    });
    // stop() only reaches a server that is already listening, so wait for that here.
    while (!server.is_running() && !impl_->listenReturned) std::this_thread::yield();
    return static_cast<std::uint16_t>(port);
}

void HttpService::stop() {
    if (!impl_->thread.joinable()) return;
    impl_->server.stop();
    impl_->thread.join();
}

}  // namespace devserver
