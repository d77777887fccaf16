#pragma once
// The home scene's server-switch panel: every server of the world (S1 .. S<totalSv>) by
// groups of ten, the player's characters on them, and the switch to another server through
// the server-info request (user 1014), whose reply reloads the start scene and connects to
// the server it names. Shown and hidden by activating its object; every showing asks for
// the list again through the repeat guard. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "connection/M_ServerInGame.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class ParamObject;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine

class SelectServer : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/SelectServer";
    static constexpr std::int32_t kGroupSize = 10;
    /// More servers than this in a reply is taken as a broken reply.
    static constexpr std::int32_t kMaxServers = 9999;

    static SelectServer* instance;

    engine::ObjRef<engine::Text> title;
    engine::ObjRef<engine::GameObject> svGroupLayout;
    engine::ObjRef<engine::GameObject> AllSvLayout;
    engine::ObjRef<engine::GameObject> RecommendedSvLayout;
    const engine::Template* svGroupPrf = nullptr;
    const engine::Template* AllSvPrf = nullptr;
    const engine::Template* RecommededSvPrf = nullptr;
    engine::ObjRef<engine::GameObject> allTab;
    engine::ObjRef<engine::GameObject> recTab;
    engine::ObjRef<engine::GameObject> allTabHL;
    engine::ObjRef<engine::GameObject> recTabHL;
    engine::ObjRef<engine::GameObject> allNode;
    engine::ObjRef<engine::GameObject> recNode;
    engine::ObjRef<engine::GameObject> confirmBox;
    engine::ObjRef<engine::ScrollRect> svGroupScrl;
    engine::ObjRef<engine::ScrollRect> allSvScrl;
    engine::ObjRef<engine::ScrollRect> rcmSvScrl;

    std::int32_t totalSv = 0;
    std::int32_t SvId = 0;
    std::vector<M_ServerInGame> usedSv;

    /// Shows the panel under `parent`, making it from its template the first time.
    static SelectServer* open(engine::Transform* parent);
    /// Registers the panel's and rows' templates.
    static void registerTemplates();

    /// The server-list reply (1012): "nos" and "us". A reply whose values do not read is
    /// logged and leaves the panel as it was.
    void setData(const engine::ParamObject& params);
    void loadAllServer(std::int32_t first, std::int32_t last, const std::string& groupName);
    void loadRecommendServer();
    void loadDefaultAllSvTab();
    void openConfirmBox(std::int32_t number);
    void onConfirm();
    void close();

    /// The tabs: each shows its page and fills it.
    void onAllTab();
    void onRecommendTab();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct ServerList {
        std::int32_t total = 0;
        std::vector<M_ServerInGame> characters;
    };
    static std::optional<ServerList> readServerList(const engine::ParamObject& params);
    static std::int32_t groupCount(std::int32_t servers);
    /// Toast "C1000" and true when `number` is the server the player is on.
    static bool refuseCurrentServer(std::int32_t number);
    void requestServerList();
    void showPage(bool all);
    void rebuildGroups(const std::string& groupName);
};
