#include "platform/ui/PointerDispatch.h"

#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace engine {
namespace {

template <class T>
bool is(const Component& component) {
    return componentCast<const T>(&component) != nullptr;
}

/// The pointer in the world space of the widget's canvas (screen pixels outside a canvas).
Vec2 widgetPoint(const Component& widget, Vec2 screen) {
    for (const Transform* at = widget.transform(); at; at = at->parent()) {
        Canvas* canvas = at->gameObject()->getComponent<Canvas>();
        if (!canvas || !canvas->enabled()) continue;
        Vec2 point;
        float distance = 0.0f;
        return GraphicRaycaster::screenToCanvasPoint(*canvas, screen, point, distance) ? point
                                                                                       : screen;
    }
    return screen;
}

void callWidget(Component& component, PointerEventKind kind, const PointerEventData& data) {
    auto* scroll = componentCast<ScrollRect>(&component);
    auto* slider = componentCast<Slider>(&component);
    const auto point = [&] { return widgetPoint(component, data.position); };
    switch (kind) {
        case PointerEventKind::Down:
            if (slider) slider->setValueFromPointer(point());
            break;
        case PointerEventKind::Click:
            if (auto* button = componentCast<Button>(&component)) button->click();
            if (auto* toggle = componentCast<Toggle>(&component)) toggle->click();
            if (auto* field = componentCast<InputField>(&component)) field->activateInputField();
            break;
        case PointerEventKind::BeginDrag:
            if (scroll) scroll->beginDrag(point());
            if (slider) slider->setValueFromPointer(point());
            break;
        case PointerEventKind::Drag:
            if (scroll) scroll->drag(point());
            if (slider) slider->setValueFromPointer(point());
            break;
        case PointerEventKind::EndDrag:
            if (scroll) scroll->endDrag(point());
            break;
        default:
            break;
    }
}

void callInterface(Component& component, PointerEventKind kind, PointerEventData& data) {
    switch (kind) {
        case PointerEventKind::Enter:
            if (auto* h = componentCast<IPointerEnterHandler>(&component)) h->OnPointerEnter(data);
            break;
        case PointerEventKind::Exit:
            if (auto* h = componentCast<IPointerExitHandler>(&component)) h->OnPointerExit(data);
            break;
        case PointerEventKind::Down:
            if (auto* h = componentCast<IPointerDownHandler>(&component)) h->OnPointerDown(data);
            break;
        case PointerEventKind::Up:
            if (auto* h = componentCast<IPointerUpHandler>(&component)) h->OnPointerUp(data);
            break;
        case PointerEventKind::Click:
            if (auto* h = componentCast<IPointerClickHandler>(&component)) h->OnPointerClick(data);
            break;
        case PointerEventKind::BeginDrag:
            if (auto* h = componentCast<IBeginDragHandler>(&component)) h->OnBeginDrag(data);
            break;
        case PointerEventKind::Drag:
            if (auto* h = componentCast<IDragHandler>(&component)) h->OnDrag(data);
            break;
        case PointerEventKind::EndDrag:
            if (auto* h = componentCast<IEndDragHandler>(&component)) h->OnEndDrag(data);
            break;
        case PointerEventKind::Drop:
            if (auto* h = componentCast<IDropHandler>(&component)) h->OnDrop(data);
            break;
        case PointerEventKind::Select:
            break;
    }
}

void logThrow(const ObjRef<GameObject>& target, const char* what) {
    // The handler may have freed its object; name it only if it is still there.
    const GameObject* object = target.getEvenIfFlagged();
    log::error("pointer handler on '", object ? object->name() : std::string("?"),
               "' threw: ", what);
}

/// A handler list per nesting depth (a handler may send events of its own), kept for its
/// capacity, so sending an event allocates nothing once warm.
class ScratchLease {
public:
    ScratchLease() : depth_(depth()++) {
        while (lists().size() <= depth_) lists().emplace_back();
        lists()[depth_].clear();
    }
    ~ScratchLease() { --depth(); }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    std::vector<ObjRef<Component>>& list() const { return lists()[depth_]; }

private:
    static std::size_t& depth() {
        static std::size_t current = 0;
        return current;
    }
    // A deque keeps each list in place while deeper ones are added.
    static std::deque<std::vector<ObjRef<Component>>>& lists() {
        static std::deque<std::vector<ObjRef<Component>>> all;
        return all;
    }
    std::size_t depth_;
};

bool isLive(const Component& component) {
    const auto* behaviour = componentCast<const Behaviour>(&component);
    return behaviour && behaviour->isActiveAndEnabled();
}

}  // namespace

bool takesPointerEvent(const Component& c, PointerEventKind kind) {
    if (!isLive(c)) return false;
    switch (kind) {
        case PointerEventKind::Enter:
            return is<IPointerEnterHandler>(c);
        case PointerEventKind::Exit:
            return is<IPointerExitHandler>(c);
        case PointerEventKind::Down:
            return is<IPointerDownHandler>(c) || is<Selectable>(c);
        case PointerEventKind::Up:
            return is<IPointerUpHandler>(c);
        case PointerEventKind::Click:
            return is<IPointerClickHandler>(c) || is<Button>(c) || is<Toggle>(c) ||
                   is<InputField>(c);
        case PointerEventKind::BeginDrag:
            return is<IBeginDragHandler>(c) || is<ScrollRect>(c) || is<Slider>(c);
        case PointerEventKind::Drag:
            return is<IDragHandler>(c) || is<ScrollRect>(c) || is<Slider>(c);
        case PointerEventKind::EndDrag:
            return is<IEndDragHandler>(c) || is<ScrollRect>(c);
        case PointerEventKind::Drop:
            return is<IDropHandler>(c);
        case PointerEventKind::Select:
            return is<Selectable>(c);
    }
    return false;
}

GameObject* findPointerHandler(GameObject* start, PointerEventKind kind) {
    if (!start || start->isDestroyFlagged()) return nullptr;
    for (const Transform* at = start->transform(); at; at = at->parent()) {
        GameObject* object = at->gameObject();
        for (const auto& component : object->components()) {
            if (takesPointerEvent(*component, kind)) return object;
        }
    }
    return nullptr;
}

bool sendPointerEvent(const ObjRef<GameObject>& target, PointerEventKind kind,
                      PointerEventData& data) {
    GameObject* object = target.get();
    if (!object || !object->activeInHierarchy()) return false;
    // Handles first: a handler may add or destroy components while the list is walked.
    const ScratchLease lease;
    std::vector<ObjRef<Component>>& handlers = lease.list();
    for (const auto& component : object->components()) {
        if (takesPointerEvent(*component, kind)) handlers.emplace_back(component.get());
    }
    for (const ObjRef<Component>& handle : handlers) {
        Component* component = handle.get();
        if (!component || !takesPointerEvent(*component, kind)) continue;
        try {
            callInterface(*component, kind, data);
            if (Component* still = handle.get()) callWidget(*still, kind, data);
        } catch (const std::exception& error) {
            logThrow(target, error.what());
        } catch (...) {
            logThrow(target, "unknown exception");
        }
    }
    return true;
}

}  // namespace engine
