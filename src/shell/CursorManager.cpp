#include "shell/CursorManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Input.h"
#include "platform/ui/SpriteCatalog.h"

void CursorManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void CursorManager::Start() {
    engine::Vec2 hotSpot = hotSpotCustom;
    if (autoCenterHotSpot) {
        const engine::SpriteInfo* image = engine::SpriteCatalog::find(cursorTexture);
        if (!image)
            engine::log::error("cursor image ", cursorTexture, " unknown; hot spot at its corner");
        hotSpotAuto = image ? image->size() * 0.5f : engine::Vec2{};
        hotSpot = hotSpotAuto;
    }
    engine::Cursor::setCursor(cursorTexture, hotSpot, cursorMode);
}

void CursorManager::Update() {
    if (!engine::Input::getMouseButtonDown(kToggleButton)) return;
    engine::log::info("Mouse");
    isCusor = !isCusor;
    engine::Cursor::setVisible(isCusor);
}
