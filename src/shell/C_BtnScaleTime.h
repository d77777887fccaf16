#pragma once
// The battle speed button: switches between the normal battle speed (1.75) and the fast one
// (2.5), keeps the choice in the settings file, and shows it.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
}

class C_BtnScaleTime : public engine::Behaviour {
public:
    static constexpr float kNormalSpeed = 1.75f;
    static constexpr float kFastSpeed = 2.5f;

    /// Shown while the fast speed is on.
    engine::ObjRef<engine::GameObject> fx;
    /// Sprite paths for the fast and the normal speed.
    std::string spEn;
    std::string spDis;
    engine::ObjRef<engine::Image> img;

    /// Shows the look of the fast speed (isActive) or the normal one.
    void set(bool isActive);
    /// The button's click: flips GameManager::isScaleTime, sets myTimeScale to match, stores
    /// both ("myTimeScale", then "isScaleTime") and updates the look.
    void ScaleTime();
};
