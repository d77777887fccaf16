#include "shell/CheckCameraCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/world/Camera.h"

void CheckCameraCanvas::Awake() {
    engine::Canvas* found = gameObject()->getComponentInChildren<engine::Canvas>();
    canvas = found ? found : gameObject()->getComponentInParent<engine::Canvas>();
}

void CheckCameraCanvas::Update() {
    engine::Canvas* target = canvas.get();
    if (target && !target->worldCamera()) target->setWorldCamera(engine::Camera::main());
}
