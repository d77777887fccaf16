#pragma once
// The energy box: the player's energy as "current/max" and a bar filled by the same ratio,
// drawn from CacheManager. The energy clock and local spending redraw it through Instance.
// Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Energy_Pref : public engine::Behaviour {
public:
    /// The box most recently shown; cleared when that box is destroyed.
    static Energy_Pref* Instance;

    engine::ObjRef<engine::Text> textPoint;
    engine::ObjRef<engine::Image> imgBar;
    /// The energy last written into textPoint.
    std::int32_t currentTextPoint = 0;

    /// Writes the energy text and the bar's fill (empty bar for a cap of 0).
    void UpdateUI();

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
