#include "data/Extensions.h"

#include "platform/core/Log.h"
#include "platform/core/Regex.h"

#include <algorithm>

#include "data/C_Util.h"
#include "data/Placeholders.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/net/ParamObject.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/world/SpriteRenderer.h"

namespace {

/// The offset of the content's position from the target's, in the scroll view's space.
engine::Vec3 snapOffset(const engine::ScrollRect& scroll, const engine::RectTransform& content,
                        const engine::RectTransform& target) {
    engine::Canvas::forceUpdateCanvases();
    const engine::Transform& view = *scroll.transform();
    const engine::Vec3 contentAt = view.inverseTransformPoint(content.position());
    const engine::Vec3 targetAt = view.inverseTransformPoint(target.position());
    return {contentAt.x - targetAt.x, contentAt.y - targetAt.y, contentAt.z - targetAt.z};
}

}  // namespace

void Extensions::SetTransparency(engine::Graphic* element, float alpha) {
    if (element) element->setColor(element->color().withAlpha(alpha));
}

void Extensions::SetTransparency(engine::SpriteRenderer* element, float alpha) {
    if (element) element->setColor(element->color().withAlpha(alpha));
}

engine::Routine Extensions::CoroutineDelay(float seconds, Callback callback) {
    co_await engine::WaitForSeconds(seconds);
    if (callback) callback();
}

engine::Routine Extensions::CoroutinWaitEndFrame(Callback callback) {
    co_await engine::WaitForEndOfFrame();
    if (callback) callback();
}

void Extensions::StartDelayAction(engine::Behaviour* component, float seconds, Callback callback) {
    if (component) component->StartCoroutine(CoroutineDelay(seconds, std::move(callback)));
}

void Extensions::WaitEndFrame(engine::Behaviour* component, Callback callback) {
    if (component) component->StartCoroutine(CoroutinWaitEndFrame(std::move(callback)));
}

void Extensions::removeAllChildren(engine::GameObject* object) {
    if (!object) return;
    // Destroy only flags, so the child list stays whole while it is walked.
    const engine::Transform* parent = object->transform();
    for (int i = 0; i < parent->childCount(); ++i)
        engine::Destroy(parent->getChild(i)->gameObject());
}

void Extensions::SnapTo_Verticle(engine::ScrollRect* scroll, engine::RectTransform* content,
                                 engine::RectTransform* target) {
    if (!scroll || !content || !target) return;
    const engine::Vec3 offset = snapOffset(*scroll, *content, *target);
    content->setAnchoredPosition({content->anchoredPosition().x, offset.y});
}

void Extensions::SnapTo_Horizontal(engine::ScrollRect* scroll, engine::RectTransform* content,
                                   engine::RectTransform* target) {
    if (!scroll || !content || !target) return;
    const engine::Vec3 offset = snapOffset(*scroll, *content, *target);
    content->setAnchoredPosition({offset.x, content->anchoredPosition().y});
}

engine::Vec3& Extensions::Clamp(engine::Vec3& vector, float minX, float minY, float minZ,
                                float maxX, float maxY, float maxZ) {
    // min then max, so an inverted range gives its maximum instead of undefined behaviour.
    vector.x = std::min(std::max(vector.x, minX), maxX);
    vector.y = std::min(std::max(vector.y, minY), maxY);
    vector.z = std::min(std::max(vector.z, minZ), maxZ);
    return vector;
}

std::vector<std::string> Extensions::getRegexPattern(std::string_view text,
                                                     std::string_view pattern) {
    const engine::Regex regex(pattern);
    DATA_FAIL_IF(!regex.ok(), {}, "getRegexPattern: bad pattern: ", regex.error());
    return regex.findAll(text);
}

std::string Extensions::ReplaceRegexPattern(std::string_view text,
                                            const std::vector<std::string>& values) {
    return Placeholders::fill(text, Placeholders::findNumberMarks(text), values);
}

void Extensions::getDumpObject(const engine::ParamObject& object) {
    C_Util::DebugLog(object.toJson(), 0);
}

std::string Extensions::getDumpObject_ToString(const engine::ParamObject& object) {
    return object.toJson();
}

std::shared_ptr<const engine::Texture2D> Extensions::ChangeFormat(
    std::shared_ptr<const engine::Texture2D> texture, engine::TextureFormat format) {
    DATA_FAIL_IF(!texture, texture, "_____________Texture NUll");
    DATA_FAIL_IF(!engine::Texture2D::supportsFormat(format), texture,
                 "_____________Texture not support ", engine::Texture2D::formatName(format));
    return texture->converted(format);
}
