#include "platform/ui/Physics2DRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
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
    for (const RaycastHit2D& hit : hits) {
        const Transform& at = *hit.collider->transform();
        if (!CanvasGroup::groupsBlockRaycasts(at)) continue;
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
