#pragma once
// One object under a pointer, as a raycaster reports it, with what orders it against the
// others (see EventSystem::raycastAll for the order).

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Vector.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
    ObjRef<GameObject> gameObject;
    ObjRef<BaseRaycaster> module;  // the raycaster that found it
    Vec3 worldPosition{};
    /// Drawn over the camera's picture (a screen-overlay canvas): in front of everything else.
    bool overlay = false;
    float cameraDepth = 0.0f;  // of the camera that draws it; higher is in front
    int sortingLayer = 0;
    int sortingOrder = 0;
    float distance = 0.0f;           // from the camera; nearer is in front
    std::uint64_t batch = 0;         // the drawing batch's creation sequence; later is in front
    std::uint64_t orderInBatch = 0;  // drawing position within the batch; later is in front

    bool isValid() const { return gameObject.alive(); }
};

/// Whether `a` is in front of `b`.
bool isInFront(const RaycastResult& a, const RaycastResult& b);

}  // namespace engine
