#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "support/EngineHarness.h"

using engine::Behaviour;
using engine::Component;
using engine::componentCast;
using engine::GameObject;

namespace {

struct Tappable {
    virtual ~Tappable() = default;
    virtual int tapValue() const = 0;
};
struct Named {
    virtual ~Named() = default;
    int label = 7;
};

class Plain : public Behaviour {};
class Widget : public Behaviour {
public:
    int widgetValue = 1;
};
// The interface parts sit at other offsets in each of these types.
class TapWidget : public Widget, public Tappable {
public:
    int tapValue() const override { return 10; }
};
class NamedTapWidget : public Named, public TapWidget {
public:
    int tapValue() const override { return 20; }
};

using ComponentCastTest = testing_support::EngineTest;

TEST_F(ComponentCastTest, FindsTheSamePartsAsDynamicCastForEveryTypeAndTarget) {
    GameObject* object = GameObject::create("Object");
    Component* components[] = {object->transform(),
                               object->addComponent<Plain>(),
                               object->addComponent<Widget>(),
                               object->addComponent<TapWidget>(),
                               object->addComponent<NamedTapWidget>(),
                               GameObject::create("Second")->addComponent<NamedTapWidget>()};
    for (int round = 0; round < 2; ++round) {  // the second round reads the cached offsets
        for (Component* component : components) {
            EXPECT_EQ(componentCast<Behaviour>(component), dynamic_cast<Behaviour*>(component));
            EXPECT_EQ(componentCast<Widget>(component), dynamic_cast<Widget*>(component));
            EXPECT_EQ(componentCast<Tappable>(component), dynamic_cast<Tappable*>(component));
            EXPECT_EQ(componentCast<Named>(component), dynamic_cast<Named*>(component));
            const Component* readOnly = component;
            EXPECT_EQ(componentCast<const Tappable>(readOnly),
                      dynamic_cast<const Tappable*>(readOnly));
        }
    }
    EXPECT_EQ(componentCast<Tappable>(components[4])->tapValue(), 20);
    EXPECT_EQ(componentCast<Named>(components[5])->label, 7);
    EXPECT_EQ(componentCast<Widget>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(ComponentCastTest, TypeIdsNameTheMostDerivedType) {
    GameObject* object = GameObject::create("Object");
    const Component* a = object->addComponent<TapWidget>();
    const Component* b = GameObject::create("Other")->addComponent<TapWidget>();
    const Component* c = object->addComponent<Widget>();
    EXPECT_EQ(a->typeId(), b->typeId());
    EXPECT_NE(a->typeId(), c->typeId());
    EXPECT_NE(object->transform()->typeId(), c->typeId());
}

TEST_F(ComponentCastTest, GetComponentFindsInterfacesAndSkipsOtherTypes) {
    GameObject* object = GameObject::create("Object");
    object->addComponent<Plain>();
    auto* tap = object->addComponent<TapWidget>();
    auto* named = object->addComponent<NamedTapWidget>();
    EXPECT_EQ(object->getComponent<Tappable>(), static_cast<Tappable*>(tap));
    EXPECT_EQ(object->getComponent<Named>(), static_cast<Named*>(named));
    std::vector<Widget*> widgets;
    object->getComponents<Widget>(widgets);
    EXPECT_EQ(widgets, (std::vector<Widget*>{tap, named}));
}

}  // namespace
