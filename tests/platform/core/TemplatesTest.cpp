#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::Instantiate;
using engine::Templates;
using engine::Vec3;
using probe::Probe;

namespace {

class TemplatesTest : public testing_support::EngineTest {
protected:
    testing_support::TraceRecorder trace;
};

// A row: a root with a probe whose Awake must already see the label child and the data.
void addRow() {
    Templates::add(
        "Prefabs/Row",
        [](const engine::Template& source) {
            GameObject* root = GameObject::create("Row");
            Probe* probe = root->addComponent<Probe>();
            probe->onAwake = [data = source.data()](Probe& self) {
                EXPECT_NE(self.transform()->find("Label"), nullptr);
                EXPECT_EQ(data, "{\"height\": 40}");
            };
            GameObject* label = GameObject::create("Label");
            label->addComponent<Probe>();
            label->transform()->setParent(root->transform(), false);
            label->transform()->setLocalPosition({0, -10, 0});
            return root;
        },
        "{\"height\": 40}");
}

TEST_F(TemplatesTest, InstantiateBuildsAFreshTreeUnderTheParentThenWakesItParentsFirst) {
    addRow();
    GameObject* list = GameObject::create("List");
    list->transform()->setLocalPosition({100, 0, 0});
    GameObject* first = Instantiate("Prefabs/Row", list->transform());
    GameObject* second = Instantiate(Templates::find("Prefabs/Row"), list->transform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(list->transform()->childCount(), 2);
    EXPECT_EQ(first->transform()->parent(), list->transform());
    const Vec3 labelAt = first->transform()->find("Label")->position();
    EXPECT_FLOAT_EQ(labelAt.x, 100.0f);  // local values kept under the parent
    EXPECT_FLOAT_EQ(labelAt.y, -10.0f);
    EXPECT_EQ(trace.hooks(),
              (std::vector<std::string>{"0 Awake Row", "0 OnEnable Row", "0 Awake Label",
                                        "0 OnEnable Label", "0 Awake Row", "0 OnEnable Row",
                                        "0 Awake Label", "0 OnEnable Label"}));
}

TEST_F(TemplatesTest, InstantiateAtAPositionPlacesTheRootInWorldSpace) {
    addRow();
    GameObject* parent = GameObject::create("Parent");
    parent->transform()->setLocalPosition({5, 5, 0});
    parent->transform()->setLocalScale({2, 2, 1});
    GameObject* row =
        Instantiate(Templates::find("Prefabs/Row"), Vec3{9, 1, 0}, parent->transform());
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->transform()->position().x, 9.0f);
    EXPECT_FLOAT_EQ(row->transform()->position().y, 1.0f);
    EXPECT_FLOAT_EQ(row->transform()->localPosition().x, 2.0f);
}

TEST_F(TemplatesTest, UnderAnInactiveParentTheTreeWakesOnlyWhenShown) {
    addRow();
    GameObject* hidden = GameObject::create("Hidden");
    hidden->setActive(false);
    Instantiate("Prefabs/Row", hidden->transform());
    EXPECT_TRUE(trace.hooks().empty());
    hidden->setActive(true);
    EXPECT_EQ(trace.hooks().size(), 4u);
}

TEST_F(TemplatesTest, FailuresReturnNullLogAndLeaveNothingBehind) {
    testing_support::ScopedLogCapture log;
    Templates::add("Prefabs/Empty", [](const engine::Template&) { return nullptr; });
    Templates::add("Prefabs/Throws", [](const engine::Template&) -> GameObject* {
        GameObject* partial = GameObject::create("Partial");
        partial->addComponent<Probe>();
        throw std::runtime_error("bad layout");
    });
    EXPECT_EQ(Templates::find("Prefabs/Missing"), nullptr);
    EXPECT_EQ(Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_EQ(Instantiate("Prefabs/Empty"), nullptr);
    EXPECT_EQ(Instantiate("Prefabs/Throws"), nullptr);
    EXPECT_TRUE(log.contains("'Prefabs/Missing' is not registered"));
    EXPECT_TRUE(log.contains("built nothing"));
    EXPECT_TRUE(log.contains("bad layout"));
    EXPECT_EQ(GameObject::find("Partial"), nullptr);
    EXPECT_TRUE(trace.hooks().empty());  // the failed tree never woke
    engine.step();
    EXPECT_TRUE(engine::allGameObjects().empty());
}

}  // namespace
