#include "shell/TutorialTemplate.h"

#include <functional>

#include "platform/core/Templates.h"
#include "platform/ui/InputField.h"
#include "shell/TermText.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

namespace {

using engine::GameObject;
using engine::Transform;
using ui_build::Placement;

constexpr int kTutorialSortingOrder = 100;  // below the lifted objects (107, 108)
constexpr engine::Color kBlocker{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kPanel{0.1f, 0.12f, 0.2f, 0.92f};

GameObject* hiddenPanel(Transform* parent, const char* name, const Placement& at,
                        engine::Color color) {
    GameObject* object = ui_build::panel(parent, name, at, color)->gameObject();
    object->setActive(false);
    return object;
}

/// A button with the term `caption` that calls `action` on the live manager.
engine::Button* managerButton(Transform* parent, const char* name, const char* caption,
                              const Placement& at, void (TutorialManage::*action)()) {
    const ui_build::LabelledButton made = ui_build::button(parent, name, at);
    TermText::show(made.text, caption);
    made.button->onClick().add([action] {
        if (TutorialManage* manager = TutorialManage::instance) (manager->*action)();
    });
    return made.button;
}

GameObject* buildTutorial(const engine::Template&) {
    GameObject* root =
        ui_build::canvasRoot(nullptr, "TutorialManager", kTutorialSortingOrder, true);
    auto* manager = root->addComponent<TutorialManage>();
    Transform* at = root->transform();

    manager->pnlBlock = hiddenPanel(at, "pnlBlock", {}, kBlocker);
    manager->blockingRay = hiddenPanel(at, "blockingRay", {}, {0.0f, 0.0f, 0.0f, 0.5f});
    manager->SEV = hiddenPanel(at, "SEV", {}, kPanel);

    GameObject* box =
        hiddenPanel(at, "boxPixie", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0, 160}, {-80, 280}}, kPanel);
    manager->boxPixie = box;
    GameObject* step = ui_build::child(box->transform(), "TUT");
    step->setActive(false);
    manager->TUT = step;
    manager->BGnext = ui_build::widget<engine::Button>(step->transform(), "BGnext");
    manager->dialogue = ui_build::label(step->transform(), "dialogue",
                                        {{0.0f, 0.0f}, {1.0f, 1.0f}, {-90, 0}, {-220, -40}}, 28);
    manager->next =
        managerButton(step->transform(), "next", "LB_Next",
                      {{1.0f, 0.0f}, {1.0f, 0.0f}, {-100, 60}, {160, 70}}, &TutorialManage::onNext);
    manager->BGnext->onClick().add([] {
        if (TutorialManage* live = TutorialManage::instance) live->onNext();
    });

    GameObject* nameBox = hiddenPanel(at, "input", ui_build::centred({640, 220}, {0, 120}), kPanel);
    manager->input = nameBox;
    auto* field = ui_build::widget<engine::InputField>(
        nameBox->transform(), "inputField", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0, -60}, {-60, 70}});
    field->setTextComponent(ui_build::label(field->gameObject()->transform(), "Text", {}, 28));
    manager->inputField = field;
    managerButton(nameBox->transform(), "BtnConfirm", "LB_OK",
                  ui_build::centred({200, 70}, {0, -55}), &TutorialManage::setName);

    manager->referral = hiddenPanel(at, "referral", ui_build::centred({720, 420}), kPanel);
    manager->HandTutorial = kTutorialHandPath;

    std::function<void(GameObject*)> tag = [&tag](GameObject* object) {
        object->setTag("Tutorial");
        for (Transform* child : object->transform()->children()) tag(child->gameObject());
    };
    tag(root);
    return root;
}

/// The hand only points: touches go through it to what it points at.
GameObject* buildHand(const engine::Template&) {
    engine::Image* hand = ui_build::panel(
        nullptr, "HandTutorial", ui_build::centred({90, 90}, {40, -40}), {1.0f, 0.85f, 0.3f, 1.0f});
    hand->setRaycastTarget(false);
    engine::Text* caption = ui_build::label(hand->gameObject()->transform(), "Label", {}, 22);
    TermText::show(caption, "LB_Tap");
    caption->setRaycastTarget(false);
    hand->gameObject()->setTag("Tutorial");
    return hand->gameObject();
}

}  // namespace

void registerTutorialTemplate() {
    engine::Templates::add(kTutorialTemplatePath, buildTutorial);
    engine::Templates::add(kTutorialHandPath, buildHand);
}
