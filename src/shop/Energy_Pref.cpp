#include "shop/Energy_Pref.h"

#include <string>

#include "data/CacheManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

Energy_Pref* Energy_Pref::Instance = nullptr;

void Energy_Pref::OnEnable() {
    Instance = this;
    UpdateUI();
}

void Energy_Pref::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Energy_Pref::UpdateUI() {
    const std::int32_t point = CacheManager::EnergyPoint;
    const std::int32_t max = CacheManager::EnergyPointMax;
    currentTextPoint = point;
    if (engine::Text* text = textPoint.get()) {
        text->setText(std::to_string(point) + "/" + std::to_string(max));
    }
    // A cap of 0 (no energy reply yet) would divide by zero.
    if (engine::Image* bar = imgBar.get()) {
        bar->setFillAmount(max > 0 ? static_cast<float>(point) / static_cast<float>(max) : 0.0f);
    }
}
