// The active sage skills dialog's widget tree (five slots in a row above a scrolling list of
// the offered skills, confirm and close), and its slot and row templates.

#include "heroes/DialogActiveSageSkills.h"
#include "heroes/ItemChooseSageSkill.h"
#include "heroes/SkillNode.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;

constexpr engine::Color kDialog{0.08f, 0.08f, 0.14f, 0.97f};
constexpr engine::Color kCell{0.22f, 0.25f, 0.4f, 1.0f};
constexpr engine::Color kSelected{1.0f, 0.85f, 0.2f, 1.0f};
constexpr engine::Color kCover{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kPlus{0.6f, 0.9f, 0.6f, 1.0f};
constexpr int kSortingOrder = 40;  // above the battle setup
constexpr engine::Vec2 kSlotSize{130.0f, 150.0f};
constexpr engine::Vec2 kRowSize{600.0f, 80.0f};

engine::ObjRef<engine::GameObject> hiddenMark(engine::Transform* parent, const char* name,
                                              const ui_build::Placement& place,
                                              engine::Color color) {
    engine::GameObject* mark = ui_build::panel(parent, name, place, color)->gameObject();
    mark->setActive(false);
    return mark;
}

}  // namespace

engine::GameObject* DialogActiveSageSkills::build(const engine::Template&) {
    engine::GameObject* root = ui_build::fullScreenRoot("DialogActiveSageSkills");
    auto* canvas = root->getComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kSortingOrder);
    root->setActive(false);
    auto* dialog = root->addComponent<DialogActiveSageSkills>();
    const engine::ObjRef<DialogActiveSageSkills> self = dialog;
    engine::Transform* box =
        ui_build::panel(root->transform(), "Panel", ui_build::centred({900.0f, 620.0f}), kDialog)
            ->transform();
    engine::GameObject* slots =
        ui_build::child(box, "Slots", at({0.5f, 1.0f}, {0.0f, -100.0f}, {720.0f, 150.0f}));
    auto* row = slots->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(12.0f);
    dialog->boxTabSlotSkill = slots;
    engine::ScrollRect* list = ui_build::scrollList(
        box, "Skills", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 230.0f}, {640.0f, 300.0f}});
    dialog->boxChooseSkill = ui_build::contentOf(*list);
    engine::Button* confirm = ui_build::termButton(
        box, "BtnConfirm", at({0.5f, 0.0f}, {110.0f, 45.0f}, {180.0f, 60.0f}), "LB_Confirm");
    confirm->onClick().add([self] {
        if (DialogActiveSageSkills* shown = self.get()) shown->OnTouchConfirm();
    });
    dialog->btnConfirm = confirm->gameObject();
    ui_build::termButton(box, "BtnClose", at({0.5f, 0.0f}, {-110.0f, 45.0f}, {180.0f, 60.0f}),
                         "LB_Close")
        ->onClick()
        .add([self] {
            if (DialogActiveSageSkills* shown = self.get()) shown->Close();
        });
    return root;
}

engine::GameObject* SkillNode::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("SkillNode", kSlotSize);
    auto* node = root->addComponent<SkillNode>();
    engine::Button* button = ui_build::imageButton(root->transform(), "Button", {});
    button->gameObject()->getComponent<engine::Image>()->setColor(kCell);
    node->button = button;
    const engine::ObjRef<SkillNode> self = node;
    button->onClick().add([self] {
        if (SkillNode* tapped = self.get()) tapped->OnTouchChoose();
    });
    engine::Transform* area = button->transform();
    node->imgActive =
        hiddenMark(area, "Selected", at({0.5f, 0.0f}, {0.0f, 4.0f}, {110.0f, 8.0f}), kSelected);
    node->imgSkill =
        ui_build::picture(area, "Skill", at({0.5f, 0.5f}, {0.0f, 10.0f}, {80.0f, 80.0f}));
    node->imgSkill->gameObject()->setActive(false);
    node->imgAdd = hiddenMark(area, "Add", at({0.5f, 0.5f}, {0.0f, 10.0f}, {40.0f, 40.0f}), kPlus);
    node->itemName =
        ui_build::label(area, "Name", at({0.5f, 1.0f}, {0.0f, -16.0f}, {120.0f, 26.0f}), 20);
    return root;
}

engine::GameObject* ItemChooseSageSkill::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("ItemChooseSageSkill", kRowSize);
    auto* item = root->addComponent<ItemChooseSageSkill>();
    engine::Button* button = ui_build::imageButton(root->transform(), "Button", {});
    button->gameObject()->getComponent<engine::Image>()->setColor(kCell);
    item->button = button;
    const engine::ObjRef<ItemChooseSageSkill> self = item;
    button->onClick().add([self] {
        if (ItemChooseSageSkill* tapped = self.get()) tapped->OnTouchChooseSkill();
    });
    engine::Transform* area = button->transform();
    item->ChooseSkill =
        hiddenMark(area, "Chosen", at({0.0f, 0.5f}, {8.0f, 0.0f}, {8.0f, 70.0f}), kSelected);
    item->imgSkill =
        ui_build::picture(area, "Skill", at({0.0f, 0.5f}, {60.0f, 0.0f}, {64.0f, 64.0f}));
    item->level =
        ui_build::label(area, "Level", at({0.0f, 0.5f}, {200.0f, 0.0f}, {160.0f, 40.0f}), 24);
    item->LockSkill = hiddenMark(area, "Lock", {}, kCover);
    return root;
}
