#pragma once
// The developer server chooser of test builds ("ChooseServer"): one row per server of the
// developer list, a device-id field that logs in as another test device, and a typed-in
// address and port. It exists only while ServersManager::isTest is on: the scene builds
// nothing otherwise. Main thread only.

#include <optional>
#include <string>

#include "connection/M_Server.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class InputField;
class Template;
}  // namespace engine

class ChooseServer : public engine::Behaviour {
public:
    static constexpr const char* kScene = "ChooseServer";
    static constexpr const char* kDefaultLoginPort = "10800";
    static constexpr std::int32_t kGamePort = 9933;

    static ChooseServer* instance;

    engine::ObjRef<engine::GameObject> content;
    const engine::Template* itemSelectServer = nullptr;
    engine::ObjRef<engine::InputField> inputDeviceId;
    engine::ObjRef<engine::InputField> inputAddress;
    engine::ObjRef<engine::InputField> inputPort;

    /// A row was tapped: logs in to its server (as the typed test device, when one is typed).
    void onSelect(const M_Server& server);
    /// Logs in to the typed address; a host or port that does not read is logged and ignored.
    void onCustomIP();

    /// The server a typed address and port name; none (logged) when they do not read.
    static std::optional<M_Server> customServer(const std::string& address,
                                                const std::string& port);

    /// Builds the scene's object tree (nothing outside test builds).
    static void buildScene();
    static void registerTemplates();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    /// Lists the servers under the fader's loading screen.
    engine::Routine listServersCovered();
    void listServers();
};
