#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixtures.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/EngineHarness.h"

using engine::Button;
using engine::CanvasGroup;
using engine::Toggle;
using engine::ToggleGroup;
using ui_fixtures::add;
using ui_fixtures::makeRect;

namespace {

using SelectableTest = testing_support::EngineTest;

TEST_F(SelectableTest, ButtonClicksOnlyWhenItCanRespond) {
    auto* panel = makeRect("Panel");
    Button* button = add<Button>(makeRect("Button", panel));
    int clicks = 0;
    button->onClick().add([&] { ++clicks; });
    struct Case {
        const char* what;
        bool interactable, groupInteractable, enabled, active;
        bool clicked;
    };
    const Case cases[] = {
        {"plain", true, true, true, true, true},
        {"not interactable", false, true, true, true, false},
        {"group not interactable", true, false, true, true, false},
        {"disabled", true, true, false, true, false},
        {"inactive parent", true, true, true, false, false},
    };
    auto* group = add<CanvasGroup>(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->setInteractable(c.interactable);
        group->setInteractable(c.groupInteractable);
        button->setEnabled(c.enabled);
        panel->gameObject()->setActive(c.active);
        clicks = 0;
        EXPECT_EQ(button->click(), c.clicked);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        panel->gameObject()->setActive(true);
        button->setEnabled(true);
    }
}

TEST_F(SelectableTest, ButtonListenersOneShotAndRemoveAll) {
    Button* button = add<Button>(makeRect("Button"));
    std::string log;
    button->onClick().add([&] { log += "a"; });
    button->onClick().addOnce([&] { log += "1"; });
    button->click();
    button->click();
    EXPECT_EQ(log, "a1a");
    // A listener that destroys its own button in the click: the click completes, later ones do
    // nothing.
    button->onClick().removeAll();
    button->onClick().add([&] {
        log += "x";
        engine::Destroy(button->gameObject());
    });
    button->onClick().add([&] { log += "y"; });
    EXPECT_TRUE(button->click());
    EXPECT_FALSE(button->click());
    EXPECT_EQ(log, "a1axy");
}

struct ToggleRig {
    ToggleGroup* group;
    std::vector<Toggle*> toggles;
    std::string events;  // "<index><+|->" per value change
};

ToggleRig makeToggles(int count, bool allowSwitchOff) {
    ToggleRig rig;
    auto* root = makeRect("Tabs");
    rig.group = add<ToggleGroup>(root);
    rig.group->setAllowSwitchOff(allowSwitchOff);
    for (int i = 0; i < count; ++i) {
        Toggle* toggle = add<Toggle>(makeRect("Tab", root));
        toggle->setGroup(rig.group);
        rig.toggles.push_back(toggle);
    }
    return rig;
}

void record(ToggleRig& rig) {
    for (std::size_t i = 0; i < rig.toggles.size(); ++i) {
        rig.toggles[i]->onValueChanged().add(
            [&rig, i](bool on) { rig.events += std::to_string(i) + (on ? "+" : "-"); });
    }
}

std::string states(const ToggleRig& rig) {
    std::string out;
    for (const Toggle* t : rig.toggles) out += t->isOn() ? '1' : '0';
    return out;
}

TEST_F(SelectableTest, ToggleGroupKeepsOneOn) {
    ToggleRig rig = makeToggles(3, false);
    engine.step();  // Start: none on, so the first is turned on
    EXPECT_EQ(states(rig), "100");
    record(rig);

    EXPECT_TRUE(rig.toggles[2]->click());
    EXPECT_EQ(states(rig), "001");
    EXPECT_EQ(rig.events, "0-2+");          // the old one goes off before the new one reports
    EXPECT_FALSE(rig.toggles[2]->click());  // clicking the on toggle cannot switch it off
    EXPECT_EQ(states(rig), "001");

    rig.toggles[1]->setIsOn(true);  // from code, the same rule
    EXPECT_EQ(states(rig), "010");
    EXPECT_EQ(rig.group->firstActiveToggle(), rig.toggles[1]);

    rig.events.clear();
    rig.toggles[0]->setIsOnWithoutNotify(true);
    EXPECT_EQ(states(rig), "100");
    EXPECT_EQ(rig.events, "");
}

TEST_F(SelectableTest, ToggleGroupThatAllowsSwitchOff) {
    ToggleRig rig = makeToggles(2, true);
    engine.step();
    EXPECT_EQ(states(rig), "00");  // nothing forced on
    rig.toggles[0]->click();
    EXPECT_EQ(states(rig), "10");
    EXPECT_TRUE(rig.toggles[0]->click());
    EXPECT_EQ(states(rig), "00");
    EXPECT_FALSE(rig.group->anyTogglesOn());
}

TEST_F(SelectableTest, ToggleLeavesItsGroupWhenDisabledOrDestroyed) {
    ToggleRig rig = makeToggles(3, false);
    engine.step();
    rig.toggles[1]->setEnabled(false);
    rig.toggles[1]->setIsOn(true);  // not in the group any more: no exclusivity
    EXPECT_EQ(states(rig), "110");
    rig.toggles[1]->setEnabled(true);  // back in, and on: the others go off
    EXPECT_EQ(states(rig), "010");
    rig.toggles[2]->setIsOn(true);
    EXPECT_EQ(states(rig), "001");
    engine::Destroy(rig.toggles[2]->gameObject());
    engine.step();
    std::vector<Toggle*> members;
    rig.group->toggles(members);
    EXPECT_EQ(members.size(), 2u);
}

TEST_F(SelectableTest, ToggleShowsItsCheckMarkWhileOn) {
    Toggle* toggle = add<Toggle>(makeRect("Toggle"));
    auto* check = add<engine::Image>(makeRect("Check", toggle->transform()));
    toggle->setGraphic(check);
    EXPECT_FALSE(check->enabled());
    toggle->click();
    EXPECT_TRUE(check->enabled());
    toggle->click();
    EXPECT_FALSE(check->enabled());
}

}  // namespace
