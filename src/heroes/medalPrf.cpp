#include "heroes/medalPrf.h"

#include <string>

#include "data/C_Params.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/UiBuild.h"

namespace {

constexpr engine::Vec2 kIconLow{0.4f, -2.5f};  // even stars 2 to 10
constexpr engine::Vec2 kIconHigh{0.4f, 2.7f};

}  // namespace

void medalPrf::setData(std::int32_t star, bool show) {
    if (star < 0 || star >= static_cast<std::int32_t>(star2medal.size())) {
        engine::log::error("medal: no star ", star);
        return;
    }
    const auto index = static_cast<std::size_t>(star);
    if (ui_build::trySprite(medal, kMedalSprite + std::to_string(star2medal[index])))
        medal->setNativeSize();
    if (engine::Image* icon = starIcon.get()) {
        icon->gameObject()->setActive(true);
        ui_build::trySprite(starIcon, kStarSprite + std::to_string(star2color[index]));
        const bool low = star >= 2 && star % 2 == 0;
        static_cast<engine::RectTransform*>(icon->transform())
            ->setAnchoredPosition(low ? kIconLow : kIconHigh);
    }
    ui_build::setShown(starName, show);
    const auto label = C_Params::HeroStarDes.find(star);
    ui_build::setText(starName,
                      label == C_Params::HeroStarDes.end() ? std::string() : label->second);
}

engine::GameObject* medalPrf::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("medalPrf", {160.0f, 60.0f});
    auto* widget = root->addComponent<medalPrf>();
    widget->medal = ui_build::picture(root->transform(), "Medal",
                                      at({0.0f, 0.5f}, {30.0f, 0.0f}, {56.0f, 56.0f}));
    widget->starIcon = ui_build::picture(widget->medal->transform(), "StarIcon",
                                         ui_build::centred({28.0f, 28.0f}));
    widget->starName = ui_build::label(root->transform(), "StarName",
                                       at({0.0f, 0.5f}, {110.0f, 0.0f}, {120.0f, 40.0f}), 22);
    return root;
}
