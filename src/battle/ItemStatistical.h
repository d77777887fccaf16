#pragma once
// One row of the battle statistics panel: the fighter's cell (a hero cell, or the sage or
// celestial picture), its damage, healing and damage taken as short texts and as bars scaled
// to the largest value of each column. Main thread only.

#include <cstdint>

#include "battle/M_Statistical.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine

class ItemStatistical : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Battle/ItemStatistical";

    engine::ObjRef<engine::GameObject> heroPrefab;  // carries a C_HeroLH
    engine::ObjRef<engine::GameObject> boxSage;
    engine::ObjRef<engine::GameObject> boxCels;
    engine::ObjRef<engine::Text> txtDamage, txtHP, txtDamageTaken;
    engine::ObjRef<engine::Image> imgDamage, imgHP, imgDamageTaken;
    M_Statistical statistical;

    void SetData(const M_Statistical& record);
    /// Each bar is the row's value over the column's maximum; a maximum of 0 fills nothing.
    void SetFillAmountImg(std::int32_t maxDamage, std::int32_t maxHealing,
                          std::int32_t maxDamageTaken);

    /// The fill of value over maximum, 0 for a maximum of 0.
    static float fillOf(std::int32_t value, std::int32_t maximum);
    /// The row's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);
};
