/*
 * Runs the monster hunt screen: it requests the hunt when shown, draws the monsters and prizes
 * from the reply, and starts the battle setup. Enabling the screen sends the request, and
 * HandleMonsterHunt brings the answer back to setData through the static instance. setData fills
 * the scene and also GameManager's enemy and reward lists, which outlive the screen's own objects.
 * BeginHunt checks the energy but does not spend it.
 */
#include "modes/hunt/MonsterHunt.h"

#include <cmath>
#include <string>

#include "battle/BattleSetupSendUtil.h"
#include "battle/C_Hero.h"
#include "connection/LoadingManager.h"
#include "connection/NotiSendUtil.h"
#include "data/CacheManager.h"
#include "data/Extensions.h"
#include "data/M_Character.h"
#include "data/QuickFunction.h"
#include "modes/common/RewardTile.h"
#include "modes/hunt/MonsterHuntSendUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

MonsterHunt* MonsterHunt::instance = nullptr;

namespace {

// Full health in hundredths of a percent, matching the scale of healthPoints; change the two
// together.
constexpr std::int32_t kMaxHealth = 10000;

/// The one action every showing shares, so the guard sees repeated showings as one caller.
void askForHunt() {
    // The spinner is shown before the request is sent; the reply handler hides it.
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    MonsterHuntSendUtil::RequestGetInfoHunt();
}

}  // namespace

void MonsterHunt::Awake() {
    instance = this;
}

void MonsterHunt::OnDestroy() {
    // Clears the pointer only if it is still this screen's, so a newer screen that has already
    // registered itself is kept.
    if (instance == this) instance = nullptr;
}

void MonsterHunt::OnEnable() {
    if (NotiManager::instance) NotiManager::instance->RecNoti(false, {kNoticeId});
    NotiSendUtil::RequetsRemoveNotify({kNoticeId});
    // The key holds a null owner and a fixed name, so a recreated screen counts as the same caller
    // as the one before it.
    QuickFunction::checkCall({nullptr, "MonsterHunt.askForHunt"}, &askForHunt);
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicTreasureHunt();
}

void MonsterHunt::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
}

// Converts a percentage to points out of 10000: 55.5 gives 5550, and 120 is cut to 100 and gives
// 10000. NaN needs its own test because it would pass both comparisons unchanged, and its
// conversion to an integer is undefined.
std::int32_t MonsterHunt::healthPoints(float percent) {
    if (std::isnan(percent)) return 0;
    const float bounded = percent < 0.0f ? 0.0f : percent > 100.0f ? 100.0f : percent;
    return static_cast<std::int32_t>(bounded * 100.0f);
}

std::shared_ptr<M_Character> MonsterHunt::monsterFrom(const engine::ParamObject& entry) {
    auto monster = std::make_shared<M_Character>();
    monster->id = entry.getText("id");
    monster->type = static_cast<C_Enum::CharacterType>(entry.getInt("type"));
    monster->star = entry.getInt("star");
    monster->level = entry.getInt("level");
    monster->power = entry.getInt("power");
    monster->kingdom = entry.getText("kingdom");
    monster->element = entry.getText("element");
    monster->max_hp = kMaxHealth;
    // The reply's current_hp is a percentage, not points, so it is converted to fit the fixed
    // max_hp.
    monster->current_hp = healthPoints(entry.getFloat("current_hp"));
    monster->mode = C_Enum::HeroMode::BossDR;
    return monster;
}

void MonsterHunt::ResetUI() {
    for (const auto& position : CreepArray)
        if (engine::Transform* place = position.get())
            Extensions::removeAllChildren(place->gameObject());
}

void MonsterHunt::setData(const engine::ParamObject& params) {
    // Old models and list entries are removed first; otherwise a second reply would add its
    // monsters to those of the first.
    ResetUI();
    GameManager* manager = GameManager::instance;
    if (manager) manager->listEnemies.clear();
    if (const engine::ParamArray* enemies = params.tryGetArray("enemy")) {
        for (std::size_t i = 0; i < kPositions && i < enemies->size(); ++i) {
            // A null entry leaves its position empty but takes no place in the list. For [a, null,
            // b] the models stand at 0 and 2, while listEnemies holds a and b at 0 and 1.
            if (enemies->isNull(i)) continue;
            const std::shared_ptr<M_Character> monster = monsterFrom(enemies->getObject(i));
            if (manager) manager->listEnemies.push_back(monster);
            showMonster(*monster, i);
        }
    }
    if (engine::Transform* prizes = content.get())
        Extensions::removeAllChildren(prizes->gameObject());
    if (manager) manager->listRewardWhenWin.clear();
    // A reply without "reward" leaves the prizes and the win list empty, as both were cleared
    // above.
    if (const engine::ParamArray* rewards = params.tryGetArray("reward")) {
        for (std::size_t j = 0; j < rewards->size(); ++j) {
            const engine::ParamObject& entry = rewards->getObject(j);
            M_ItemRes reward;
            reward.id = entry.getText("id");
            reward.amount = entry.getInt("amount");
            if (manager) manager->listRewardWhenWin.push_back(reward);
            if (engine::GameObject* tile = reward_tile::make(prizePrf, content.get(), reward))
                tile->transform()->setLocalScale({kPrizeScale, kPrizeScale, 1.0f});
        }
    }
}

// `position` must be below the size of CreepArray, as it is used unchecked; setData's loop keeps
// it under kPositions.
void MonsterHunt::showMonster(const M_Character& monster, std::size_t position) {
    engine::Transform* place = CreepArray[position].get();
    if (!place) return;
    const auto path = QuickFunction::pathWithId("Prefabs/Hero", monster.id);
    const engine::Template* model = path ? QuickFunction::getAssetPref(*path) : nullptr;
    if (!model) return;  // the position stays empty; the monster still fights
    engine::GameObject* made = engine::Instantiate(model, place);
    // The model may lack a C_Hero; it then stays in place without the monster's data.
    if (C_Hero* fighter = made ? made->getComponent<C_Hero>() : nullptr) {
        fighter->SetCharater(monster, false, true);
        if (position == 0) fighter->UI_Right(false);
    }
}

void MonsterHunt::BeginHunt() {
    // Energy equal to the cost is enough. With less, the popup opens and no request is sent.
    if (CacheManager::EnergyPoint < kEnergyCost) {
        ui_build::setShown(energyPopup, true);
        return;
    }
    constexpr auto kHunt = static_cast<std::int32_t>(C_Enum::ETeamType::MONTER_HUNT);
    GameManager* manager = GameManager::instance;
    // The same team type goes to GameManager as a number and to the server request as text, so
    // both sides must come from this one constant.
    if (manager) manager->typeBattle = kHunt;
    BattleSetupSendUtil::RequestLoadBattleSetupScene(std::to_string(kHunt));
    if (manager) manager->showLoading(TypeLoading::LoadingIcon);
}

void MonsterHunt::onBackBtn() {
    if (UiManager::instance) UiManager::instance->showMonsterHunt(false);
}
