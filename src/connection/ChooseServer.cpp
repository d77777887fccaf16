#include "connection/ChooseServer.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "connection/ItemSelectServer.h"
#include "connection/LoadingManager.h"
#include "connection/ServersManager.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/ScenesManager.h"
#include "shell/ScreenFader.h"
#include "shell/UiBuild.h"

ChooseServer* ChooseServer::instance = nullptr;

namespace {

constexpr const char* kRowTemplate = "Prefabs/ChooseServer/ItemSelectServer";

std::string fieldText(const engine::ObjRef<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

bool plainHost(const std::string& host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
}

}  // namespace

void ChooseServer::Awake() {
    instance = this;
}

void ChooseServer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ChooseServer::OnEnable() {
    if (!ServersManager::instance || !content || !itemSelectServer) return;
    StartCoroutine(listServersCovered());
}

engine::Routine ChooseServer::listServersCovered() {
    co_await ScreenFader::FadeSceneOut(ScreenFader::FadeType::Loading);
    listServers();
    co_await ScreenFader::FadeSceneIn();
}

void ChooseServer::listServers() {
    if (!ServersManager::instance || !content || !itemSelectServer) return;
    QuickFunction::removeAllChildren(content.get());
    for (const M_Server& server : ServersManager::instance->servers) {
        engine::GameObject* row = engine::Instantiate(itemSelectServer, content->transform());
        if (auto* item = row ? row->getComponent<ItemSelectServer>() : nullptr)
            item->setData(server);
    }
}

void ChooseServer::onSelect(const M_Server& server) {
    ServersManager* servers = ServersManager::instance;
    if (!servers) return;
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    const std::string device = fieldText(inputDeviceId);
    if (!device.empty()) {
        engine::PlayerPrefs::DeleteKey("loginToken");
        servers->m_deviceTest = device;
    }
    servers->ConnectToServer(server);
}

std::optional<M_Server> ChooseServer::customServer(const std::string& address,
                                                   const std::string& port) {
    DATA_FAIL_IF(!plainHost(address), std::nullopt,
                 "custom server: the address is not a host name");
    const std::string portText = port.empty() ? kDefaultLoginPort : port;
    int number = 0;
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), number);
    DATA_FAIL_IF(error != std::errc() || end != portText.data() + portText.size() || number < 1 ||
                     number > 65535,
                 std::nullopt, "custom server: the port is not a number from 1 to 65535");
    M_Server server;
    server.Host = address;
    server.Zone = "1";
    server.Name = "CustomIP";
    server.Api = "http://" + address + ":" + std::to_string(number) + ServersManager::kLoginPath;
    server.Status = 1;
    server.TCPPort = kGamePort;
    return server;
}

void ChooseServer::onCustomIP() {
    const auto server = customServer(fieldText(inputAddress), fieldText(inputPort));
    if (server && ServersManager::instance) ServersManager::instance->ConnectToServer(*server);
}

namespace {

using ui_build::at;

engine::GameObject* buildRow(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("ItemSelectServer", {600.0f, 80.0f});
    root->addComponent<engine::Image>();
    auto* item = root->addComponent<ItemSelectServer>();
    item->txtName = ui_build::label(root->transform(), "txtName",
                                    at({0.5f, 0.5f}, {-40.0f, 0.0f}, {480.0f, 60.0f}), 26);
    item->imgStatus = ui_build::picture(root->transform(), "imgStatus",
                                        at({1.0f, 0.5f}, {-40.0f, 0.0f}, {32.0f, 32.0f}));
    root->addComponent<engine::Button>()->onClick().add(
        [item = engine::ObjRef<ItemSelectServer>(item)] {
            if (item) item->onClick();
        });
    return root;
}

engine::InputField* field(engine::GameObject& parent, const std::string& name,
                          const ui_build::Placement& place) {
    engine::GameObject* object =
        ui_build::picture(parent.transform(), name.c_str(), place)->gameObject();
    auto* input = object->addComponent<engine::InputField>();
    input->setTextComponent(ui_build::label(object->transform(), "Text", {}, 22));
    return input;
}

}  // namespace

void ChooseServer::registerTemplates() {
    engine::Templates::add(kRowTemplate, buildRow);
}

void ChooseServer::buildScene() {
    if (!ServersManager::isTest) {
        engine::log::error("the developer server chooser exists only in test builds");
        return;
    }
    engine::GameObject::create("ScenesManager")->addComponent<ScenesManager>();
    engine::GameObject* root = ui_build::screenRoot("ChooseServerScreen");
    engine::ScrollRect* list = ui_build::scrollList(root->transform(), "ServerList",
                                                    {{0.1f, 0.3f}, {0.9f, 0.95f}, {}, {}});
    const engine::Vec2 bottom{0.5f, 0.0f};
    engine::InputField* device =
        field(*root, "inputDeviceId", at(bottom, {-400.0f, 140.0f}, {320.0f, 56.0f}));
    engine::InputField* address =
        field(*root, "inputAddress", at(bottom, {0.0f, 140.0f}, {320.0f, 56.0f}));
    engine::InputField* port =
        field(*root, "inputPort", at(bottom, {300.0f, 140.0f}, {160.0f, 56.0f}));
    engine::Button* custom =
        ui_build::imageButton(root->transform(), "btnCustomIP",
                              at(bottom, {0.0f, 60.0f}, {320.0f, 64.0f}), "LB_CustomIP");

    auto* chooser = root->addComponent<ChooseServer>();
    chooser->content = ui_build::contentOf(*list);
    chooser->itemSelectServer = engine::Templates::find(kRowTemplate);
    chooser->inputDeviceId = device;
    chooser->inputAddress = address;
    chooser->inputPort = port;
    custom->onClick().add([chooser = engine::ObjRef<ChooseServer>(chooser)] {
        if (chooser) chooser->onCustomIP();
    });
}
