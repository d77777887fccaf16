#include "connection/ServerRowPrf.h"

#include <string>

#include "connection/M_ServerInGame.h"
#include "connection/SelectServer.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"

namespace {

void setShown(const engine::ObjRef<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

std::int32_t currentServer() {
    return GameManager::instance ? GameManager::instance->m_User.sid : 0;
}

}  // namespace

std::string ServerRowPrf::avatarSprite(const std::string& avatarId) {
    const auto path = QuickFunction::pathWithId(kAvatarFolder, "st" + avatarId);
    if (path && QuickFunction::getAssetImages(*path)) return *path;
    return kAvatarFallback;
}

void ServerRowPrf::show(std::int32_t number, std::int32_t totalSv, const M_ServerInGame* character,
                        bool markCurrentAlways) {
    SvId = number;
    if (SvName) SvName->setText("S" + std::to_string(number));
    setShown(newSvNoti, number == totalSv);
    setShown(userNode, character != nullptr);
    setShown(status, (character || markCurrentAlways) && number == currentServer());
    if (!character) return;
    if (userAva) userAva->setSprite(avatarSprite(character->avatarId));
    if (avaFrame)
        avaFrame->setSprite(std::string(kFrameFolder) + "/ava_frame_" +
                            std::to_string(character->frame));
    // Another player's text: shown literally even where rich text is on.
    if (userName) userName->setText(engine::escapeRichText(character->username));
    if (userLV) userLV->setText("LV." + std::to_string(character->level));
}

void ServerRowPrf::onClick() {
    if (SelectServer::instance) SelectServer::instance->openConfirmBox(SvId);
}
