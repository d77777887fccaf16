#pragma once
// A custom system cursor: from Start on the cursor is `cursorTexture`, with its hot spot at the
// image's centre or at `hotSpotCustom`; the right mouse button hides and shows it. The object
// survives scene changes from creation on (it does not guard against copies).

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"
#include "platform/ui/Cursor.h"

class CursorManager : public engine::Behaviour {
public:
    static constexpr int kToggleButton = 1;  // the right mouse button

    /// Sprite path of the cursor image.
    std::string cursorTexture;
    engine::CursorMode cursorMode = engine::CursorMode::Auto;
    bool autoCenterHotSpot = false;
    /// Image pixels; used when autoCenterHotSpot is off.
    engine::Vec2 hotSpotCustom{};
    /// The image's centre, found at Start when autoCenterHotSpot is on.
    engine::Vec2 hotSpotAuto{};
    /// Whether the cursor shows.
    bool isCusor = true;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
