// The status-effect glossary: a row per configured effect with its icon, name and description.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/C_NodeStatusEffect.h"
#include "battle/C_StatusEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "support/EngineHarness.h"

namespace {

engine::GameObject* glossaryRow(const engine::Template&) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("row");
    auto* row = root->addComponent<C_StatusEffect>();
    row->icon = ui_build::widget<engine::Image>(root->transform(), "icon", ui_build::centred({}));
    row->txtTitle = ui_build::widget<engine::Text>(root->transform(), "txtTitle");
    row->txtContent = ui_build::widget<engine::Text>(root->transform(), "txtContent");
    return root;
}

class Glossary : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        for (const char* path : {"Sprites/SoftEffect/SE016", "Sprites/SoftEffect/SE001"}) {
            engine::SpriteInfo info;
            info.width = 64;
            info.height = 48;
            engine::SpriteCatalog::define(path, info);
        }
        engine::Templates::add("Prefabs/StatusEffectRow", &glossaryRow);
    }
    static std::shared_ptr<M_StatusEffect> entry(std::string id, std::string rs) {
        return std::make_shared<M_StatusEffect>(M_StatusEffect{std::move(id), std::move(rs)});
    }

    GameManager* manager = nullptr;
};

TEST_F(Glossary, RowsFollowTheConfigurationWithSoftIconsAtOneSize) {
    manager->ses = {entry("SE016", "SE016"), entry("SE001", "SE001"), entry("SE099", "SE099")};
    engine::GameObject* node = engine::GameObject::create<engine::RectTransform>("glossary");
    node->setActive(false);
    auto* glossary = node->addComponent<C_NodeStatusEffect>();
    glossary->prb = "Prefabs/StatusEffectRow";
    glossary->content = node->transform();
    node->setActive(true);
    engine.step();

    std::vector<C_StatusEffect*> rows;
    for (engine::Transform* child : node->transform()->children())
        rows.push_back(child->gameObject()->getComponent<C_StatusEffect>());
    ASSERT_EQ(rows.size(), 3u);
    const auto size = [](const C_StatusEffect* row) {
        return row->icon->gameObject()->getComponent<engine::RectTransform>()->sizeDelta();
    };
    EXPECT_EQ(rows[0]->icon->sprite(), "Sprites/SoftEffect/SE016");
    EXPECT_EQ(size(rows[0]), (engine::Vec2{105, 100}));
    EXPECT_EQ(rows[1]->icon->sprite(), "Sprites/SoftEffect/SE001");
    EXPECT_EQ(size(rows[1]), (engine::Vec2{64, 48}));
    EXPECT_EQ(rows[2]->icon->sprite(), "");
    EXPECT_EQ(rows[0]->txtTitle->text(), "SE016_name");
    EXPECT_EQ(rows[1]->txtContent->text(), "SE001_desc");
}

}  // namespace
