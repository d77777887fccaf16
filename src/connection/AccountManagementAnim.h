#pragma once
// The account popup of the home screen. Its panels (first, link, switch) change by clips of
// the popup's own clip player; `type` says which purpose a social sign-in serves while the
// popup lives: 1 link the network to this account, 2 switch to the account bound to it.

#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"

class AccountManagementAnim : public engine::Behaviour {
public:
    static constexpr std::int32_t kLinkMode = 1;
    static constexpr std::int32_t kSwitchMode = 2;

    static AccountManagementAnim* instance;

    /// 0 until a panel is chosen.
    std::int32_t type = 0;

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
    void play(std::string_view clip);
};
