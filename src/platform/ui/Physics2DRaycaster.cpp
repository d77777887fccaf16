#include "platform/ui/Physics2DRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfacePlacement.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics2D.h"
#include "platform/world/SpriteRenderer.h"

namespace engine {
namespace {

// Scratch kept for its capacity: a cast every pointer event allocates nothing once grown.
std::vector<RaycastHit2D>& scratch() {
    static std::vector<RaycastHit2D> hits;
    return hits;
}

}  // namespace

void Physics2DRaycaster::raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    const Camera* camera = getComponent<Camera>();
    if (!camera || !camera->isActiveAndEnabled()) return;
    std::vector<RaycastHit2D>& hits = scratch();
    const Ray ray = camera->screenPointToRay(screen);
    Physics2D::getRayIntersectionAll(ray, hits);
    const Camera* main = Camera::main();
    const Transform* worldView = main ? main->transform() : nullptr;
    for (const RaycastHit2D& hit : hits) {
        const Transform& at = *hit.collider->transform();
        // Placed with an interface, it is hit where it is drawn: by that canvas's raycaster.
        if (!CanvasGroup::groupsBlockRaycasts(at) ||
            interface_placement::drawsWithInterface(at, worldView))
            continue;
        RaycastResult result;
        result.gameObject = hit.collider->gameObject();
        result.module = this;
        result.worldPosition = ray.pointAt(hit.distance);
        result.cameraDepth = camera->depth();
        result.distance = hit.distance;
        if (const auto* sprite = hit.collider->getComponent<SpriteRenderer>()) {
            result.sortingLayer = sprite->sortingLayer();
            result.sortingOrder = sprite->sortingOrder();
        }
        result.batch = 0;
        result.orderInBatch = hit.collider->sequence();
        out.push_back(result);
    }
}

}  // namespace engine
