#include "platform/core/GameObject.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneRuntime.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // The other components go before the transform they may still point at.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::createWith(std::string name, TransformFactory makeTransform) {
    // The object takes its handle slot before its transform, so a freed object's slot goes
    // back to the next object (freeing returns the transform's slot first).
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    std::unique_ptr<Transform> transform = makeTransform();
    transform->gameObject_ = object.get();
    object->components_.push_back(std::move(transform));
    return Lifecycle::adopt(std::move(object));
}

Transform* GameObject::transform() const {
    return static_cast<Transform*>(components_.front().get());
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* at = transform(); at; at = at->parent()) {
        if (!at->gameObject()->activeSelf_) return false;
    }
    return true;
}

void GameObject::setName(std::string name) {
    redraw::mark();  // world skeletons are labelled with their object's name
    name_ = std::move(name);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    redraw::mark();
    if (!isDestroyFlagged()) Lifecycle::refreshSubtree(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    Lifecycle::onComponentAdded(*this, added);
}

GameObject* GameObject::find(std::string_view name) {
    for (const auto& object : allGameObjects()) {
        if (object && !object->isDestroyFlagged() && object->name_ == name &&
            object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    for (const auto& object : allGameObjects()) {
        if (object && !object->isDestroyFlagged() && object->tag_ == tag &&
            object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

void GameObject::findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    for (const auto& object : allGameObjects()) {
        if (object && !object->isDestroyFlagged() && object->tag_ == tag &&
            object->activeInHierarchy()) {
            out.push_back(object.get());
        }
    }
}

std::span<const std::unique_ptr<GameObject>> allGameObjects() {
    return Lifecycle::world().objects;
}

void Destroy(Object* object) {
    if (object) Lifecycle::flag(*object);
}

void DestroyImmediate(Object* object) {
    if (object) Lifecycle::destroyImmediate(*object);
}

CallbackScope::CallbackScope(GameObject* object) : object_(object ? object->id() : ObjectId{}) {
    if (object) ++object->hookDepth_;
}

CallbackScope::CallbackScope(ObjectId object)
    : CallbackScope(object.isNull() ? nullptr : dynamic_cast<GameObject*>(Object::lookup(object))) {
}

CallbackScope::~CallbackScope() {
    // The object can only be gone if something bypassed the deferral (a scene teardown).
    if (auto* object = dynamic_cast<GameObject*>(Object::lookup(object_))) --object->hookDepth_;
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Moving a child would take its whole ancestry (a scene's tree) along: refuse instead.
    DATA_FAIL_IF_VOID(object->transform()->parent(), "DontDestroyOnLoad needs a root object, '",
                      object->name(), "' has a parent");
    Lifecycle::setScene(*object, scenes::persistentHandle());
}

}  // namespace engine
