/*
 * Gives event system tests their scene, their input and their record of what happened. A test
 * builds canvases and images, attaches recorders to them, then pushes touches through Input and
 * steps the engine so that the event system delivers them. Each recorder writes to one log shared
 * by the whole process before it runs a test's hook, so the log shows the order in which handlers
 * were entered across objects. takeEvents() hands over that log and empties it, which splits a
 * test into separate stretches. The base fixture resets the input and the log on both sides of a
 * test.
 */
#pragma once
// Builders and recorders for event system tests: overlay canvases with raycasters, images,
// and behaviours that write every pointer event they take to one shared log.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixtures.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineHarness.h"

namespace event_fixtures {

using engine::PointerEventData;
using engine::Vec2;

/// Every event the recorders took, as "Object:Event", in order.
inline std::vector<std::string>& events() {
    // Being a static inside an inline function, this is one log for all the translation units that
    // include the header. It is returned by reference so that callers can append, clear or swap
    // it.
    static std::vector<std::string> log;
    return log;
}

class RecordingBehaviour : public engine::Behaviour {
protected:
    // The prefix is the name of the object, not of the behaviour, so two recorders on one object
    // write identical entries. Tests that need to tell them apart have to count entries or use
    // hooks.
    void note(const char* event) { events().push_back(name() + ":" + event); }
};

/// Takes enter, exit, down, up and click.
class Tapper : public RecordingBehaviour,
               public engine::IPointerEnterHandler,
               public engine::IPointerExitHandler,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IPointerClickHandler {
public:
    std::function<void(Tapper&)> onClick;
    void OnPointerEnter(PointerEventData&) override { note("Enter"); }
    void OnPointerExit(PointerEventData&) override { note("Exit"); }
    void OnPointerDown(PointerEventData&) override { note("Down"); }
    void OnPointerUp(PointerEventData& data) override {
        // A release that ends a cancelled press gets its own text, so a test can tell it from a
        // normal release by comparing strings.
        note(data.canceled ? "Up(canceled)" : "Up");
    }
    void OnPointerClick(PointerEventData&) override {
        note("Click");
        // The hook runs after the note, so "Click" is in the log even when the hook throws or
        // destroys this object.
        if (onClick) onClick(*this);
    }
};

/// Takes the three drag events; hooks let a test act inside them.
class Dragger : public RecordingBehaviour,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    std::function<void(Dragger&, PointerEventData&)> onBeginDrag, onDrag, onEndDrag;
    void OnBeginDrag(PointerEventData& data) override {
        note("BeginDrag");
        if (onBeginDrag) onBeginDrag(*this, data);
    }
    void OnDrag(PointerEventData& data) override {
        note("Drag");
        if (onDrag) onDrag(*this, data);
    }
    void OnEndDrag(PointerEventData& data) override {
        note("EndDrag");
        if (onEndDrag) onEndDrag(*this, data);
    }
};

class DropZone : public RecordingBehaviour, public engine::IDropHandler {
public:
    // Holds the dragged object as the event data named it at the moment of the drop, one entry for
    // each drop. ObjRef lets a test ask later whether the object still exists.
    std::vector<engine::ObjRef<engine::GameObject>> dropped;
    void OnDrop(PointerEventData& data) override {
        note("Drop");
        dropped.push_back(data.pointerDrag);
    }
};

class EventSystemTestBase : public testing_support::EngineTest {
protected:
    static constexpr Vec2 kCentre{960.0f, 540.0f};  // the middle of the 1920 x 1080 screen

    // The engine harness base is built first, so objects can be created here. Input and the log
    // are static state and are cleared before the event system exists, which keeps leftovers of an
    // earlier test from being delivered to this one.
    EventSystemTestBase() {
        engine::Input::reset();
        events().clear();
        engine::registerInputFrameService();
        engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
    }
    ~EventSystemTestBase() override {
        engine::Input::reset();
        events().clear();
    }

    // Dereferences the current event system without a check, so call it only while one exists, not
    // after a test has destroyed it.
    static engine::EventSystem& eventSystem() { return *engine::EventSystem::current(); }

    /// An overlay canvas with a raycaster, filling the screen after the next frame.
    static engine::RectTransform* makeCanvas(const char* name, int sortingOrder = 0) {
        engine::RectTransform* rect = ui_fixtures::makeRect(name);
        rect->gameObject()->addComponent<engine::Canvas>()->setSortingOrder(sortingOrder);
        rect->gameObject()->addComponent<engine::GraphicRaycaster>();
        return rect;
    }
    /// An image centred `offset` pixels from its parent's centre.
    static engine::Image* makeImage(const char* name, engine::Transform* parent, Vec2 offset = {},
                                    Vec2 size = {200.0f, 200.0f}) {
        engine::RectTransform* rect = ui_fixtures::makeRect(name, parent, size);
        rect->setAnchoredPosition(offset);
        return rect->gameObject()->addComponent<engine::Image>();
    }
    // Takes any component and attaches T to the same object. This lets the result of makeImage be
    // passed straight in, as in add<Tapper>(makeImage(...)).
    template <class T>
    static T* add(engine::Component* at) {
        return at->gameObject()->addComponent<T>();
    }

    // Press and release fall in separate frames at the same point, so the press is handled in full
    // before the release arrives and no movement can turn it into a drag.
    void tap(int finger, Vec2 at) {
        engine::Input::pushTouchDown(finger, at);
        engine.step();
        engine::Input::pushTouchUp(finger, at);
        engine.step();
    }
    /// Press at `from`, move in `steps` frames to `to`, release there.
    void drag(int finger, Vec2 from, Vec2 to, int steps = 4) {
        engine::Input::pushTouchDown(finger, from);
        engine.step();
        for (int i = 1; i <= steps; ++i) {
            // Starts at 1 / steps and ends at exactly 1, so the last move lands on `to`. With 4
            // steps the fractions are 0.25, 0.5, 0.75 and 1; with 0 steps there is no move at all.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            engine::Input::pushTouchMove(finger, from + (to - from) * t);
            engine.step();
        }
        // The release has a frame of its own at the point already reached, so it adds no movement
        // and the last drag event is delivered before the drag ends.
        engine::Input::pushTouchUp(finger, to);
        engine.step();
    }
    // Swapping with an empty vector leaves the shared log empty, so each call returns only what
    // was recorded since the call before it.
    static std::vector<std::string> takeEvents() {
        std::vector<std::string> taken;
        taken.swap(events());
        return taken;
    }
};

using Events = std::vector<std::string>;

}  // namespace event_fixtures
