#include "platform/world/Material.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/world/SpriteRenderer.h"
#include "support/EngineHarness.h"

namespace {

using engine::Color;
using engine::MaterialLibrary;
using engine::MaterialProperties;

class MaterialTest : public testing_support::EngineTest {
protected:
    ~MaterialTest() override { MaterialLibrary::clear(); }
};

TEST_F(MaterialTest, BlockOverridesMaterialOverridesFallback) {
    MaterialLibrary::get("Flash").properties().setFloat("_FillPhase", 0.25f);
    MaterialLibrary::get("Flash").properties().setColor("_FillColor", Color::black());
    EXPECT_EQ(&MaterialLibrary::get("Flash"), MaterialLibrary::find("Flash"))
        << "one material per name";

    MaterialProperties block;
    EXPECT_EQ(MaterialLibrary::resolveFloat("Flash", block, "_FillPhase"), 0.25f);
    EXPECT_EQ(MaterialLibrary::resolveColor("Flash", block, "_FillColor"), Color::black());
    EXPECT_EQ(MaterialLibrary::resolveFloat("Flash", block, "_Other", 7.0f), 7.0f);
    EXPECT_EQ(MaterialLibrary::resolveFloat("Unknown", block, "_FillPhase", 3.0f), 3.0f);

    block.setFloat("_FillPhase", 1.0f);
    EXPECT_EQ(MaterialLibrary::resolveFloat("Flash", block, "_FillPhase"), 1.0f);
    EXPECT_EQ(MaterialLibrary::resolveColor("Flash", block, "_FillColor"), Color::black())
        << "other values stay the material's";
}

TEST_F(MaterialTest, ANameHoldsOneKindAndUpdatesInPlace) {
    MaterialProperties values;
    values.setColor("_FillColor", Color::white());
    values.setFloat("_FillColor", 0.5f);
    EXPECT_FALSE(values.hasColor("_FillColor"));
    EXPECT_TRUE(values.hasFloat("_FillColor"));
    EXPECT_EQ(values.getColor("_FillColor", Color::black()), Color::black())
        << "the wrong kind reads as missing";
    values.setFloat("_FillColor", 0.75f);
    EXPECT_EQ(values.getFloat("_FillColor"), 0.75f);
}

TEST_F(MaterialTest, RendererKeepsItsOwnBlockAndSortsByLayerThenOrder) {
    auto* lower = engine::GameObject::create("A")->addComponent<engine::SpriteRenderer>();
    auto* upper = engine::GameObject::create("B")->addComponent<engine::SpriteRenderer>();
    MaterialProperties block;
    block.setFloat("_FillPhase", 1.0f);
    lower->setPropertyBlock(block);
    block.setFloat("_FillPhase", 0.0f);
    EXPECT_EQ(lower->propertyBlock().getFloat("_FillPhase"), 1.0f) << "the renderer holds a copy";
    EXPECT_TRUE(upper->propertyBlock().empty());

    EXPECT_TRUE(upper->drawsAbove(*lower)) << "equal sorting: created later draws on top";
    lower->setSortingOrder(34);
    EXPECT_TRUE(lower->drawsAbove(*upper));
    upper->setSortingLayer(1);
    EXPECT_TRUE(upper->drawsAbove(*lower)) << "the layer decides before the order";
}

}  // namespace
