/*
 * Draws one tree node from its shared M_SageSkill and passes taps on to the action it was given.
 * Icon and tier come from the number in the node id and are drawn once, while level, tint, marks
 * and lock follow the node's state at each UpdateUI. The node is shared, so after a change to it
 * UpdateUI has to be called again.
 */
#include "heroes/SageSkill_Prefab.h"

#include <cctype>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

namespace {

constexpr engine::Color kNotLearned{0.3f, 0.3f, 0.3f, 1.0f};
constexpr engine::Color kLearned{1.0f, 1.0f, 1.0f, 1.0f};

// Recolours the object's own images and, by recursion, those of all its descendants. The colour is
// replaced, not multiplied.
void tintImages(engine::GameObject* root, engine::Color color) {
    std::vector<engine::Image*> images;
    root->getComponents(images);
    for (engine::Image* image : images) image->setColor(color);
    for (engine::Transform* child : root->transform()->children())
        tintImages(child->gameObject(), color);
}

}  // namespace

int SageSkill_Prefab::idNumber(std::string_view id) {
    // The cast matters: std::isdigit is undefined for negative values, which a plain char can
    // hold.
    std::size_t start = 0;
    while (start < id.size() && !std::isdigit(static_cast<unsigned char>(id[start]))) ++start;
    int number = 0;
    for (std::size_t i = start; i < id.size() && std::isdigit(static_cast<unsigned char>(id[i]));
         ++i) {
        // At most 100000000 passes this test, so the next step gives at most 1000000009, which
        // fits a 32-bit int.
        if (number > 100000000) break;  // a longer run is no node id; keep it bounded
        number = number * 10 + (id[i] - '0');
    }
    return number;
}

std::string SageSkill_Prefab::iconPath(std::string_view id) {
    const int n = idNumber(id);
    // Higher tiers reuse icons 2 to 30 in blocks of 29: 31 gives 2, 59 gives 30, and 60 starts
    // again at 2. The same blocks set the limits in tierText.
    const int shown = n <= 30 ? n : ((n - 31) % 29) + 2;
    return std::string(kIconFolder) + "/SAGES" + std::to_string(shown);
}

std::string SageSkill_Prefab::tierText(std::string_view id) {
    const int n = idNumber(id);
    if (n <= 30) return {};
    return n <= 59 ? "II" : "III";
}

void SageSkill_Prefab::UpdateUI(std::shared_ptr<M_SageSkill> node) {
    skill_ = std::move(node);
    UpdateUI();
}

void SageSkill_Prefab::UpdateUI() {
    if (!skill_) return;
    const M_SageSkill& node = *skill_;
    // Both depend only on the id, so an object has to keep the same node id after its first
    // drawing.
    if (!isSet) {
        isSet = true;
        ui_build::setText(txtLvl_ID, tierText(node.id));
        ui_build::trySprite(Avatar, getSprite());
    }
    ui_build::setText(txtLvl,
                      std::to_string(node.skilllevel) + "/" + std::to_string(node.maxLevel()));
    if (engine::GameObject* content = Content.get())
        tintImages(content, node.isNotStudy() ? kNotLearned : kLearned);
    if (node.type == C_Enum::SageType::Active) ui_build::setShown(I_Active, true);
    if (node.type == C_Enum::SageType::Ultimate) {
        ui_build::setShown(I_Ult1, true);
        ui_build::setShown(I_Ulti2, true);
    }
    // A studied node is never covered, whatever shouldBeLock would say.
    Display_Lock(node.isNotStudy() && node.shouldBeLock());
}

void SageSkill_Prefab::OnClick() {
    if (actionClick_) actionClick_();
}

void SageSkill_Prefab::DisplayBG_Choose(bool shown) {
    ui_build::setShown(I_Choose, shown);
}

void SageSkill_Prefab::Display_Lock(bool shown) {
    ui_build::setShown(I_LOCK, shown);
}

std::string SageSkill_Prefab::getSprite() const {
    return skill_ ? iconPath(skill_->id) : std::string();
}
