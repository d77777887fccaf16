// Every registered cell and popup template builds its component, and the reward popup's
// default paths are the registered ones.

#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "battle/ItemCondition.h"
#include "battle/RewardConditions.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "modes/ItemRewardCampaign.h"
#include "platform/core/Templates.h"
#include "shell/C_HeroLH.h"
#include "shell/CellTemplates.h"
#include "shell/rewardPrf.h"
#include "shop/ConfirmBox.h"

namespace {

using shell_test::ShellFixture;

class CellTemplates : public ShellFixture {};

template <class T>
bool builds(const std::string& path) {
    engine::GameObject* made = engine::Instantiate(path);
    return made && made->getComponent<T>();
}

TEST_F(CellTemplates, EachTemplateBuildsItsComponent) {
    registerCellTemplates();
    engine::GameObject* holder = engine::GameObject::create("Defaults");
    const rewardPrf& defaults = *holder->addComponent<rewardPrf>();
    const RewardConditions& popup = *holder->addComponent<RewardConditions>();
    EXPECT_TRUE(builds<rewardPrf>(popup.AfkPrefab));
    EXPECT_TRUE(builds<C_HeroLH>(defaults.Hero));
    EXPECT_TRUE(builds<ItemPiece>(defaults.Fragment_hero));
    EXPECT_TRUE(builds<GemPrf>(defaults.gem));
    EXPECT_TRUE(builds<ItemPrefab>(defaults.weapon));
    EXPECT_TRUE(builds<RewardConditions>(manager->RewardPrf));
    EXPECT_TRUE(builds<ItemCondition>(popup.itemCondition));
    EXPECT_TRUE(builds<ItemRewardCampaign>(popup.prfItemRwCampaign));
    EXPECT_TRUE(builds<ConfirmBox>("Prefabs/ConfirmBox"));
}

}  // namespace
