#pragma once
// The shop's refresh confirmation: the diamond balance and the price of the next manual
// refresh, or the limit text (shown untranslated) with the confirm button disabled. Main
// thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoxConfirmRefresh : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> txtDiamond;
    engine::ObjRef<engine::Button> btnConfirm;
    engine::ObjRef<engine::Text> txtNotice;
    /// The shop to refresh; -1 in a new object.
    std::int32_t m_idStore = -1;
    bool isConfirm = false;

    /// `count` refreshes left of shop `idStore`: with n configured prices, 1..n left costs
    /// price n - count; any other count shows the limit text.
    void SetTextNotice(std::int32_t count, std::int32_t idStore);
    void OntouchConfirm();
    void OntouchCancel();

protected:
    void OnEnable() override;

private:
    void setConfirm(bool enabled);
};
