#include "connection/PlayerProfile.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"

void GameManager::ShowPlayerProfile(std::int64_t uid, bool isFriend) {
    if (!PlayerProfilePrf.alive())
        PlayerProfilePrf = engine::Instantiate("Prefabs/Profile/PlayerProfile", transform());
    engine::GameObject* popup = PlayerProfilePrf.get();
    DATA_FAIL_IF_VOID(!popup, "the other-player popup could not be made");
    popup->setActive(true);
    if (auto* profile = popup->getComponent<PlayerProfile>()) profile->GetPlayerInfo(uid, isFriend);
}
