/*
 * Fills an opponent row from a rank record and handles its two touches. The attack button checks
 * free attacks and tickets, then asks for the battle setup; the avatar passes the record to the
 * row's callback. Both use the record stored by SetData and do nothing with a row that has none.
 */
#include "modes/arena/ItemArenaChallenge.h"

#include <string>

#include "battle/BattleSetupSendUtil.h"
#include "connection/AnalyticsManager.h"
#include "connection/AvaPrf.h"
#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "modes/arena/ItemArenaRank.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

std::int32_t freeAttacks() {
    return GameManager::instance ? GameManager::instance->nbFreeArena : 0;
}

std::int64_t tickets() {
    return CacheManager::Moneys.heldAmount(C_Params::ARENA_TICKET);
}

}  // namespace

void ItemArenaChallenge::SetData(const M_RankL& record) {
    m_userFighting = record;
    ItemArenaRank::setAvatar(avatar, record);
    armAvatar();
    ui_build::setText(txtName, record.name);
    ui_build::setText(txtPoint, C_Util::formatNumberDot(static_cast<double>(record.point)));
    ui_build::setText(txtPower, C_Util::formatMoneyByText(record.power));
    if (freeAttacks() > 0) {
        TermText::show(txtPlay, "FREE");
    } else {
        TermText::clear(txtPlay);
        ui_build::setText(txtPlay, "x1");
    }
}

void ItemArenaChallenge::OnTouchAttack() {
    GameManager* manager = GameManager::instance;
    // Either one is enough: 0 free attacks and 3 tickets go on, 0 and 0 show the notice and send
    // nothing. Neither count is reduced here.
    if (freeAttacks() <= 0 && tickets() <= 0) {
        if (manager) manager->showNoti("S1011", false);
        return;
    }
    if (!m_userFighting) {
        engine::log::warn("arena attack on a row without an opponent");
        return;
    }
    constexpr auto kArena = static_cast<std::int32_t>(C_Enum::ETeamType::ARENA);
    // Mode and opponent are stored before the request leaves, so they are in place when its reply
    // arrives.
    if (manager) {
        manager->typeBattle = kArena;
        manager->m_uidAttackArena = m_userFighting->uid;
    }
    BattleSetupSendUtil::RequestLoadBattleSetupScene(std::to_string(kArena), m_userFighting->uid);
    if (manager) manager->showLoading(TypeLoading::LoadingIcon);
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvents("ArenaChallenge");
}

void ItemArenaChallenge::armAvatar() {
    AvaPrf* widget = avatar.get();
    if (!widget) return;
    // The widget's callback fires once: each touch arms it again.
    const engine::ObjRef<ItemArenaChallenge> self = this;
    // The callback holds an ObjRef, so a touch after the row is destroyed finds null and does
    // nothing.
    widget->SetCallback([self] {
        if (ItemArenaChallenge* row = self.get()) row->OnClic();
    });
}

void ItemArenaChallenge::OnClic() {
    // Armed before the callback runs, so the avatar stays touchable even when no callback is set.
    armAvatar();
    if (m_callback && m_userFighting) m_callback(*m_userFighting);
}
