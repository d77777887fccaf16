#include "battle/A_Hero.h"

#include "battle/C_Hero.h"
#include "battle/PlayGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void A_Hero::Tanked(engine::GameObject* shield) {
    const C_Hero* fighter = gameObject()->getComponent<C_Hero>();
    if (!shield || !fighter) {
        engine::log::warn("skill script on ", gameObject()->name(), " has no shield to show");
        return;
    }
    if (PlayGame* playback = PlayGame::instance)
        playback->shields[fighter->character().actor_id] = shield;
}
