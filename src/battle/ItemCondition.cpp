#include "battle/ItemCondition.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

constexpr engine::Color kMetColour{0.2f, 0.8f, 0.3f, 1.0f};
constexpr engine::Color kFailedColour{0.85f, 0.2f, 0.2f, 1.0f};
constexpr const char* kMetGlyph = "\u2713";
constexpr const char* kFailedGlyph = "\u2717";

}  // namespace

void ItemCondition::SetDataText(const M_Condition& condition) {
    if (engine::Toggle* check = nodeCheck.get()) {
        check->setInteractable(true);
        check->setIsOn(condition.status);
        check->setInteractable(false);
    }
    ui_build::setText(txtCondition, GameManager::Translate(condition.id + "_desc"));
}

void ItemCondition::SetDataText_SR(const M_Condition& condition) {
    ui_build::setText(txtCondition, GameManager::Translate(condition.id + "_desc"));
    ui_build::setShown(nodeCheck, false);  // the image form only
    // A failed condition gets a mark of its own, so it reads as failed, not as missing.
    engine::Image* mark = imgCheck.get();
    if (!mark) return;
    mark->gameObject()->setActive(true);
    mark->setColor(condition.status ? kMetColour : kFailedColour);
    if (auto* glyph = mark->gameObject()->getComponentInChildren<engine::Text>(true))
        glyph->setText(condition.status ? kMetGlyph : kFailedGlyph);
}

engine::GameObject* ItemCondition::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("ItemCondition", {560.0f, 44.0f});
    auto* row = root->addComponent<ItemCondition>();
    engine::Transform* at = root->transform();
    const ui_build::Placement mark{{0.0f, 0.5f}, {0.0f, 0.5f}, {22.0f, 0.0f}, {36.0f, 36.0f}};
    engine::Image* box = ui_build::panel(at, "nodeCheck", mark, {0.9f, 0.9f, 0.9f, 1.0f});
    auto* check = box->gameObject()->addComponent<engine::Toggle>();
    engine::Image* tick = ui_build::panel(
        box->transform(), "Checkmark", ui_build::centred({28.0f, 28.0f}), {0.2f, 0.8f, 0.3f, 1.0f});
    check->setGraphic(engine::ObjRef<engine::Graphic>(tick));
    row->nodeCheck = check;
    row->imgCheck = ui_build::widget<engine::Image>(at, "imgCheck", mark);
    row->imgCheck->setColor(kMetColour);
    ui_build::label(row->imgCheck->transform(), "Mark", {}, 26)->setRaycastTarget(false);
    row->imgCheck->gameObject()->setActive(false);
    row->txtCondition = ui_build::label(
        at, "txtCondition", {{0.0f, 0.0f}, {1.0f, 1.0f}, {30.0f, 0.0f}, {-60.0f, 0.0f}}, 20);
    return root;
}
