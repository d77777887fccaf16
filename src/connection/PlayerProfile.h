#pragma once
// The popup that shows another player: name, avatar, guild, status, campaign stage, server,
// power, id and heroes, with buttons by friend state (block, delete and message for a
// friend, add for anyone else; none while the friends screen shows its blocked list).
// Shown by GameManager::ShowPlayerProfile, which asks for the player (friend 61015 for a
// friend, social 3200 otherwise); the arena and guild screens fill popups of their own.
//
// A record whose campaign is not two numbers joined by "," is a logged error and the popup
// stays as it was. Outside text is shown escaped. `Instance` is the first popup made, while
// it exists. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_Friend.h"

namespace engine {
class Button;
class Template;
class Text;
}  // namespace engine
class AvaPrf;

class PlayerProfile : public engine::Behaviour {
public:
    static PlayerProfile* Instance;
    /// Opens the private conversation with the player on the chat screen (its type 3); set by
    /// the chat feature, empty while there is none.
    static std::function<void(const M_Friend&)> startPrivateChat;

    engine::ObjRef<engine::Text> txtName, txtAlliance, txtStatus, txtStage, txtServer, txtPower,
        txtId;
    engine::ObjRef<AvaPrf> avatar;
    /// Template of the hero cells, made under heroBox.
    std::string heroPrf = "Prefabs/C_HeroLH";
    engine::ObjRef<engine::GameObject> heroBox;
    engine::ObjRef<engine::Button> btnBlock, btnDelete, btnMessage, btnAddFriend;

    std::optional<M_Friend> m_friend;

    /// Shows the spinner and asks for the player.
    void GetPlayerInfo(std::int64_t uid, bool isFriend);
    void SetDataPlayer(const M_Friend& player);

    void OnTouchDeleteFriend();
    void OnTouchBlock();
    void RequestAddFriend();
    void KickFromGuild();
    void OnTouchMessage();
    void OnTouchSendMessage() {}

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void showButtons(bool isFriend);
    void hide();
    void removeHeroes();
};
