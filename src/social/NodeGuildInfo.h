#pragma once
// The own guild's box of the alliance screen: header (id, name, emblem, guild coins), the
// guild and gift experience bars, three tabs (chat, gifts, members), check-in, leave, the
// master's applications and settings buttons, and the flight of received rewards. The
// settings pop-up closes on a touch that begins on no collider. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Templates.h"
#include "platform/core/Vector.h"
#include "social/M_GiftGuildBox.h"
#include "social/M_Guild.h"
#include "social/chat/M_MessageChat.h"

class Bezier;
class DialogGuildAdmin;
class ItemEmblemGuild;
class NodeChatGuild;
namespace engine {
class Button;
class ClipPlayer;
class Image;
class Text;
}  // namespace engine

class NodeGuildInfo : public engine::Behaviour {
public:
    M_Guild m_guild;
    /// The icons waiting for the next flight, one per filled slot.
    std::vector<engine::ObjRef<engine::GameObject>> lstOBjBezier;
    engine::ObjRef<Bezier> bezier;
    std::string itemRewardPrf = "Prefabs/rewardPrf";
    engine::ObjRef<engine::Text> id, name, level, exp, levelGift, expGift, txtMoney;
    engine::ObjRef<engine::Image> expBarGuild, expBarGift;
    engine::ObjRef<engine::Button> btnCheckIn, btnRequest, btnSetting;
    engine::ObjRef<engine::GameObject> BoxLeftInfo, BoxLeftGift, BoxRightChat, BoxRightGift,
        BoxRightMembers;
    engine::ObjRef<engine::GameObject> boxSelectedChat, boxSelectedGift, boxSelectedMember;
    engine::ObjRef<ItemEmblemGuild> itemEmblem;
    engine::ObjRef<engine::GameObject> BoxSettings;
    engine::ObjRef<engine::GameObject> DialogMembersRequire, DialogUpdateGuild;
    engine::ObjRef<DialogGuildAdmin> dialogAdmin;
    engine::ObjRef<engine::ClipPlayer> bzIcGuild, bzMnGuild;
    engine::ObjRef<NodeChatGuild> chatGuild;

    void SetData(const M_Guild& guild);
    void OnTouchChat();
    void OnTouchGift();
    void OnTouchMember();
    void LoadUIBoxChat();
    void LoadUIBoxGift();
    void LoadUIBoxMember();
    void UpdateExp(std::int64_t experience);
    void UpdateExpGift(std::int64_t giftExperience);
    void UpdateEmblemGuild();
    void UpdateMoney();
    void UpdateListMember(const M_Guild& guild);
    void LoadDataMembers();
    void UpdateListGuildGift(const std::vector<M_GiftGuildBox>& gifts);
    void UpdateUIListChat(const std::vector<M_MessageChat>& messages);
    void SetRecordMess(const M_MessageChat& message);
    void UpdateUIMemberRequest(const std::vector<M_MemberInGuild>& applicants);
    void OnTouchRequest();
    void OnTouchCheckIn();
    void OnTouchSetting();
    void UpdateCheckIn(const std::vector<M_ItemRes>& rewards);
    void UpdateUIListGift(const std::string& hash, const M_ItemRes& shown, std::int64_t bonusExp,
                          const std::vector<M_ItemRes>& rewards);
    void PlayAnimBezier();
    void destroyItemBezier();
    void bezierZoom();
    void onTouchLeaveGuild();
    void UpdateSettingGuild();
    void RemoveALlGift();
    void OnTouchGuildOther();

    /// Applies the settings box's rule to a touch that began at this screen point.
    void touchBegan(engine::Vec2 screenPoint);

protected:
    void Update() override;

private:
    /// The current guild the bars change: the screen's, or this box's own without a screen.
    M_Guild& shownGuild();
    void showTab(const engine::ObjRef<engine::GameObject>& left,
                 const engine::ObjRef<engine::GameObject>& right,
                 const engine::ObjRef<engine::GameObject>& highlight);
    /// Makes hidden icons for the rewards that have a slot and pass the filter.
    void prepareFlight(const std::vector<M_ItemRes>& rewards, bool skipDisplayed);

    std::vector<std::unique_ptr<engine::Template>> flightTemplates_;
};
