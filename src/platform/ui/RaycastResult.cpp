#include "platform/ui/RaycastResult.h"

namespace engine {

bool isInFront(const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (!a.overlay) {
        // What one camera draws: by camera, then sorting, then nearness.
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    }
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (!a.overlay && a.distance != b.distance) return a.distance < b.distance;
    if (a.batch != b.batch) return a.batch > b.batch;
    return a.orderInBatch > b.orderInBatch;
}

}  // namespace engine
