#pragma once
// The account popup of the home screen. Its panels (first, link, switch) change by clips of
// the popup's own clip player; `type` says which purpose a social sign-in serves while the
// popup lives: 1 link the network to this account, 2 switch to the account bound to it.

#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AccountManagementAnim : public engine::Behaviour {
public:
    static constexpr std::int32_t kLinkMode = 1;
    static constexpr std::int32_t kSwitchMode = 2;

    static AccountManagementAnim* instance;

    static constexpr const char* kTemplate = "Scenes/AccountManagement";

    /// 0 until a panel is chosen.
    std::int32_t type = 0;
    /// The three panels; the clip that changes panels also shows the one it leads to.
    engine::ObjRef<engine::GameObject> managePanel;
    engine::ObjRef<engine::GameObject> linkPanel;
    engine::ObjRef<engine::GameObject> switchPanel;

    /// Shows the popup under `parent` on its first panel, making it the first time.
    static AccountManagementAnim* open(engine::Transform* parent);
    static void registerTemplates();

    void manageToLink();
    void manageToSwitch();
    void linkToManage();
    void switchToManage();
    /// Closes the popup.
    void close();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void play(std::string_view clip, const engine::ObjRef<engine::GameObject>& shown);
    void showOnly(const engine::ObjRef<engine::GameObject>& shown);
};
