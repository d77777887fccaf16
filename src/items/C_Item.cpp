#include "items/C_Item.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/UiBuild.h"

void C_Item::setItem(const M_Item& item) {
    m_item = item;
    try {
        const bool heroGrade = item.star == 6 || item.star == 8;
        ui_build::setShown(I_avHero, heroGrade);
        if (heroGrade) ui_build::trySprite(I_avHero, "Sprites/Av/av" + std::to_string(item.star));
        ui_build::trySpriteWithId(I_Item, "Sprites/Item", item.id);
        ui_build::trySpriteWithId(I_avKingdom, "Sprites/Kingdom/72", "72_" + item.kingdom);
        ui_build::trySprite(I_BG, "Sprites/BgItem/bg" + std::to_string(item.star));
        ui_build::setText(chisoCong, item.lv > 0 ? "+" + std::to_string(item.lv) : std::string());
    } catch (const std::exception& error) {
        engine::log::error("equipment kind tile ", item.id, ": ", error.what());
    }
}

engine::GameObject* C_Item::build(const engine::Template&) {
    using ui_build::widget;
    engine::GameObject* root = ui_build::sizedRoot("C_Item", {164.0f, 164.0f});
    auto* tile = root->addComponent<C_Item>();
    engine::Transform* at = root->transform();
    tile->I_BG = widget<engine::Image>(at, "I_BG");
    tile->I_Item = widget<engine::Image>(at, "I_Item", ui_build::centred({120.0f, 120.0f}));
    tile->I_avKingdom = widget<engine::Image>(
        at, "I_avKingdom", {{0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, -30.0f}, {48.0f, 48.0f}});
    tile->I_avHero = widget<engine::Image>(
        at, "I_avHero", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-30.0f, -30.0f}, {48.0f, 48.0f}});
    tile->chisoCong = ui_build::label(
        at, "chisoCong", {{1.0f, 0.0f}, {1.0f, 0.0f}, {-36.0f, 24.0f}, {64.0f, 36.0f}}, 22);
    return root;
}
