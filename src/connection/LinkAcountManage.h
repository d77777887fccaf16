#pragma once
// The account popup's link panel: one button per social network, not usable for a network
// already linked. `btnClick` remembers the link button pressed ("FB" or "GG") until the
// server answers the link request.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
}

class LinkAcountManage : public engine::Behaviour {
public:
    static LinkAcountManage* instance;

    engine::ObjRef<engine::Button> FB;
    engine::ObjRef<engine::Button> GG;
    std::string btnClick;

    void getBtnClick(const std::string& text);
    void disableFB();
    void disableGG();
    /// The link was refused: the pressed button is usable again.
    void onLinkError();
    /// The link was confirmed: the pressed network's link badge goes off.
    void onLinkSuccess();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
