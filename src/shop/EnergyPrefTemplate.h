#pragma once
// The energy box's widget tree, built in code: the energy text and bar, the time to full, the
// three daily claims with their claimed texts, and the energy icons' fly effect.

namespace shop_templates {

constexpr const char* kEnergyBox = "Prefabs/EnergyPref";
constexpr const char* kEnergyIcon = "Prefabs/EnergyIcon";

void registerEnergyTemplates();

}  // namespace shop_templates
