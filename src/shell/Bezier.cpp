#include "shell/Bezier.h"

#include <cmath>

#include "data/QuickFunction.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/ui/RectTransform.h"

Bezier* Bezier::instance = nullptr;

namespace {

engine::Vec3 worldOf(const engine::ObjRef<engine::GameObject>& anchor) {
    const engine::GameObject* object = anchor.get();
    return object ? object->transform()->position() : engine::Vec3{};
}

void destroyLast(std::vector<engine::ObjRef<engine::GameObject>>& anchors) {
    if (anchors.empty()) return;
    if (engine::GameObject* anchor = anchors.back().get()) engine::Destroy(anchor);
    anchors.pop_back();
}

}  // namespace

void Bezier::Awake() {
    instance = this;
    random_.reseed(static_cast<std::uint64_t>(engine::WallClock::nowUtcMicros()));
}

void Bezier::Start() {
    if (checkPrfTypeNum == 0) checkPrfTypeNum = prfTypeNum;
}

engine::Vec3 Bezier::calculateBezier3PointPath(float t, engine::Vec3 start, engine::Vec3 middle,
                                               engine::Vec3 end) {
    const float u = 1.0f - t;
    const auto mix = [&](float a, float b, float c) {
        return u * u * a + 2.0f * u * t * b + t * t * c;
    };
    return {mix(start.x, middle.x, end.x), mix(start.y, middle.y, end.y),
            mix(start.z, middle.z, end.z)};
}

std::vector<engine::Vec3> Bezier::bezier3Points(engine::Vec3 start, engine::Vec3 middle,
                                                engine::Vec3 end) const {
    std::vector<engine::Vec3> points;
    const std::int32_t samples = softness > 0 ? softness : 1;
    points.reserve(static_cast<std::size_t>(samples));
    for (std::int32_t k = 0; k < samples; ++k)
        points.push_back(calculateBezier3PointPath(
            static_cast<float>(k) / static_cast<float>(samples), start, middle, end));
    return points;
}

void Bezier::bezierAnim() {
    onBeginAnimation.invoke();
    engine::GameObject* node = engine::GameObject::create<engine::RectTransform>("bezierNode");
    node->transform()->setParent(transform(), false);
    node->transform()->setLocalScale(engine::Vec3::one());
    bezierNode = node;
    for (std::int32_t slot = 0; slot < prfTypeNum; ++slot) {
        for (std::int32_t copy = 0; copy < numpfr; ++copy)
            launch(static_cast<std::size_t>(slot), copy);
    }
}

void Bezier::launch(std::size_t slot, std::int32_t index) {
    const bool listed = slot < prf.size() && slot < pointStart.size() && slot < pointMid.size() &&
                        slot < pointEnd.size();
    ENGINE_ASSERT(listed, "Bezier slot without its anchors or template");
    if (!listed || !prf[slot]) return;
    const engine::Vec3 start = worldOf(pointStart[slot]);
    engine::GameObject* copy = engine::Instantiate(prf[slot], start, bezierNode->transform());
    if (!copy) return;
    engine::Vec3 middle = worldOf(pointMid[slot]);
    if (FlyRandom)
        middle = {random_.range(-std::abs(middle.x), std::abs(middle.x)),
                  random_.range(0.0f, middle.y), 0.0f};
    onFinish = false;
    StartCoroutine(StartAnim(this, copy, bezier3Points(start, middle, worldOf(pointEnd[slot])),
                             timeEachPrf * static_cast<float>(index)));
}

engine::Routine Bezier::StartAnim(engine::ObjRef<Bezier> self,
                                  engine::ObjRef<engine::GameObject> copy,
                                  std::vector<engine::Vec3> path, float wait) {
    co_await engine::WaitForSeconds(wait);
    const Bezier* effect = self.get();
    if (!effect || path.empty()) co_return;
    const auto samples = static_cast<std::int32_t>(path.size());
    const float shrink = 1.0f - 1.0f / static_cast<float>(samples);
    for (std::int32_t k = 0; k <= samples - 1;) {
        engine::GameObject* object = copy.get();
        if (!object) co_return;
        object->transform()->setPosition(path[static_cast<std::size_t>(k)]);
        const engine::Vec3 scale = object->transform()->localScale();
        object->transform()->setLocalScale({scale.x * shrink, scale.y * shrink, scale.z * shrink});
        k += static_cast<std::int32_t>(
            std::ceil(engine::Time::deltaTime() / self->runtime * static_cast<float>(samples)));
        co_await engine::NextFrame();
        if (!self.get()) co_return;
    }
    engine::GameObject* landed = copy.get();
    if (!landed) co_return;
    landed->transform()->setPosition(path.back());
    Bezier* now = self.get();
    if (now->DestroyAtEnd) {
        engine::Destroy(landed);
        now->onEndEach.invoke();
    } else {
        now->onFinish = true;
    }
}

void Bezier::Update() {
    // A landed copy leaves the node at the end of its frame: the run closes the frame after.
    if (const engine::GameObject* node = bezierNode.get();
        node && node->transform()->childCount() == 0)
        onFinish = true;
    if (!onFinish) return;
    removeRuntimeSlots();
    onFinish = false;
    if (engine::GameObject* node = bezierNode.get()) engine::Destroy(node);
    bezierNode.reset();
    onEndAnimation.invoke();
}

void Bezier::OnDisable() {
    removeRuntimeSlots();
    if (engine::GameObject* node = bezierNode.get()) engine::Destroy(node);
    bezierNode.reset();
}

void Bezier::removeRuntimeSlots() {
    if (static_cast<std::int32_t>(prf.size()) <= checkPrfTypeNum) return;
    prfTypeNum = checkPrfTypeNum;
    while (static_cast<std::int32_t>(prf.size()) > checkPrfTypeNum) {
        destroyLast(pointStart);
        destroyLast(pointEnd);
        destroyLast(pointMid);
        prf.pop_back();
    }
}

void Bezier::OnValidate() {
    if (prfTypeNum != checkPrfTypeNum) rebuildSlots();
    if (PlayTest) {
        PlayTest = false;
        bezierAnim();
    }
}

void Bezier::rebuildSlots() {
    pointStart.clear();
    pointMid.clear();
    pointEnd.clear();
    prf.clear();
    for (engine::Transform* child : transform()->children()) {
        if (isActiveAndEnabled())
            StartCoroutine(DestroyObj(child->gameObject()));
        else
            engine::Destroy(child->gameObject());
    }
    for (std::int32_t slot = 0; slot < prfTypeNum; ++slot) {
        engine::GameObject* start =
            engine::GameObject::create<engine::RectTransform>("start_" + std::to_string(slot));
        start->transform()->setParent(transform(), false);
    }
    checkPrfTypeNum = prfTypeNum;
    for (std::int32_t slot = 0; slot < prfTypeNum; ++slot)
        prf.push_back(QuickFunction::getAssetPref(prfFolderPath + std::to_string(slot)));
}

std::vector<Bezier::DesignPath> Bezier::designPaths() const {
    std::vector<DesignPath> paths;
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(std::max(prfTypeNum, 0)); ++slot) {
        if (slot >= pointStart.size() || slot >= pointMid.size() || slot >= pointEnd.size()) break;
        const engine::Color color = arrCl[slot % arrCl.size()];
        const engine::Vec3 start = worldOf(pointStart[slot]);
        const engine::Vec3 middle = worldOf(pointMid[slot]);
        const engine::Vec3 end = worldOf(pointEnd[slot]);
        paths.push_back({color, bezier3Points(start, middle, end)});
        if (FlyRandom)
            paths.push_back({color, bezier3Points(start, {-middle.x, middle.y, middle.z}, end)});
    }
    return paths;
}

engine::Routine Bezier::DestroyObj(engine::ObjRef<engine::GameObject> object) {
    co_await engine::WaitForEndOfFrame();
    if (engine::GameObject* target = object.get()) engine::DestroyImmediate(target);
}
