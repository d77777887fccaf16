#include "battle/ItemStatistical.h"

#include <memory>

#include "data/C_Util.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "shell/C_HeroLH.h"
#include "shell/UiBuild.h"

namespace {

constexpr float kRowHeight = 70.0f;
constexpr engine::Color kBack{0.1f, 0.1f, 0.15f, 0.9f};
constexpr engine::Color kBarBack{0.2f, 0.2f, 0.25f, 1.0f};

void setFill(const engine::ObjRef<engine::Image>& bar, float amount) {
    if (engine::Image* image = bar.get()) image->setFillAmount(amount);
}

/// A value text over its bar, one column of the row.
void column(engine::Transform* row, const char* name, float x, engine::Color colour,
            engine::ObjRef<engine::Text>& text, engine::ObjRef<engine::Image>& bar) {
    using ui_build::at;
    engine::Image* back =
        ui_build::panel(row, name, at({0.0f, 0.5f}, {x, -14.0f}, {220.0f, 14.0f}), kBarBack);
    engine::Image* fill = ui_build::panel(back->transform(), "Fill", {}, colour);
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    fill->setFillAmount(0.0f);
    bar = fill;
    text = ui_build::label(row, "Value", at({0.0f, 0.5f}, {x, 10.0f}, {220.0f, 26.0f}), 20);
}

}  // namespace

void ItemStatistical::SetData(const M_Statistical& record) {
    statistical = record;
    ui_build::setText(txtDamage, C_Util::formatMoneyByText(record.damage));
    ui_build::setText(txtHP, C_Util::formatMoneyByText(record.healing));
    ui_build::setText(txtDamageTaken, C_Util::formatMoneyByText(record.damageTaken));
    const C_Enum::CharacterType kind = record.character.type;
    const bool isSage = kind == C_Enum::CharacterType::Sage;
    const bool isCelestial = kind == C_Enum::CharacterType::Cel;
    ui_build::setShown(boxSage, isSage);
    ui_build::setShown(boxCels, isCelestial);
    ui_build::setShown(heroPrefab, !isSage && !isCelestial);
    if (isSage || isCelestial) return;
    engine::GameObject* cell = heroPrefab.get();
    if (auto* hero = cell ? cell->getComponent<C_HeroLH>() : nullptr)
        hero->SetCharacter(std::make_shared<M_Character>(record.character));
}

float ItemStatistical::fillOf(std::int32_t value, std::int32_t maximum) {
    if (maximum == 0) return 0.0f;
    return static_cast<float>(value) / static_cast<float>(maximum);
}

void ItemStatistical::SetFillAmountImg(std::int32_t maxDamage, std::int32_t maxHealing,
                                       std::int32_t maxDamageTaken) {
    setFill(imgDamage, fillOf(statistical.damage, maxDamage));
    setFill(imgHP, fillOf(statistical.healing, maxHealing));
    setFill(imgDamageTaken, fillOf(statistical.damageTaken, maxDamageTaken));
}

engine::GameObject* ItemStatistical::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("ItemStatistical", {860.0f, kRowHeight});
    root->addComponent<engine::Image>()->setColor(kBack);
    auto* row = root->addComponent<ItemStatistical>();
    engine::Transform* within = root->transform();
    const ui_build::Placement cell = at({0.0f, 0.5f}, {45.0f, 0.0f}, {64.0f, 64.0f});
    engine::GameObject* hero = engine::Instantiate("Prefabs/C_HeroLH", within);
    if (hero) {
        ui_build::place(*hero, within, cell);
        row->heroPrefab = hero;
    }
    row->boxSage = ui_build::panel(within, "boxSage", cell, {0.5f, 0.3f, 0.8f, 1.0f})->gameObject();
    row->boxCels = ui_build::panel(within, "boxCels", cell, {0.9f, 0.6f, 0.2f, 1.0f})->gameObject();
    row->boxSage->setActive(false);
    row->boxCels->setActive(false);
    column(within, "Damage", 230.0f, {0.9f, 0.3f, 0.2f, 1.0f}, row->txtDamage, row->imgDamage);
    column(within, "Healing", 470.0f, {0.3f, 0.85f, 0.3f, 1.0f}, row->txtHP, row->imgHP);
    column(within, "DamageTaken", 710.0f, {0.3f, 0.55f, 0.95f, 1.0f}, row->txtDamageTaken,
           row->imgDamageTaken);
    return root;
}
