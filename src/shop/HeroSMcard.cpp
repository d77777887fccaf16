#include "shop/HeroSMcard.h"

#include "data/C_Params.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/TavernScene.h"

namespace {

constexpr engine::Vec2 kCardSize{300.0f, 420.0f};

}  // namespace

void HeroSMcard::setData(const std::string& id) {
    ui_build::setShown(back, TavernScene::instance != nullptr);
    const auto* kind = GameManager::instance ? GameManager::instance->herosDic.find(id) : nullptr;
    if (!kind || !*kind) {
        engine::log::error("hero card: no hero kind ", id);
        m_Hero.reset();
        return;
    }
    m_Hero = *kind;
    ui_build::trySpriteWithId(avatar, kPortraitFolder, kPortraitPrefix + id);
    const auto rarity = C_Params::HeroStarDesSM.find(m_Hero->star);
    ui_build::setText(label,
                      rarity == C_Params::HeroStarDesSM.end() ? std::string() : rarity->second);
}

engine::GameObject* HeroSMcard::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("HeroSMcard", kCardSize);
    auto* card = root->addComponent<HeroSMcard>();
    engine::Image* frame = ui_build::panel(root->transform(), "Back", {}, {0.3f, 0.2f, 0.1f, 1.0f});
    card->back = frame->gameObject();
    card->avatar = ui_build::picture(root->transform(), "Avatar", {});
    card->label = ui_build::label(root->transform(), "Rarity",
                                  at({0.5f, 0.0f}, {0.0f, 40.0f}, {280.0f, 60.0f}), 40);
    card->button = root->addComponent<engine::Button>();
    card->hide =
        ui_build::panel(root->transform(), "Hide", {}, {0.0f, 0.0f, 0.0f, 0.6f})->gameObject();
    return root;
}
