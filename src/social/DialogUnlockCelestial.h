#pragma once
// The guild master's unlock offer for a locked celestial beast: the guild's Celestial Books
// against the beast's price. No request unlocks a beast: with enough books the confirm shows
// the coming-soon notice and closes; with too few, "1313" and the dialog stays. Main thread
// only.

#include <memory>

#include "heroes/M_CelestialBeast.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}  // namespace engine

class DialogUnlockCelestial : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> txtCurSoul, txtQuanlitySoul, txtNoti;
    std::shared_ptr<M_CelestialBeast> m_celestial;

    void SetDataDialog(const M_CelestialBeast& beast);
    void Confirm();
    void Cancel();
};
