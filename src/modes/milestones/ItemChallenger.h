#pragma once
// One stage row of an area panel: the player who reached the stage first (or nobody) and the
// stage's icon; a touch opens the stage dialog.

#include <memory>
#include <string>
#include <string_view>

#include "modes/M_WoL.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class AvaPrf;
class C_Node;

class ItemChallenger : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Milestone/ItemChallenger";
    /// Names of this many characters or more are cut to it and followed by "...".
    static constexpr std::size_t kNameCut = 10;

    engine::ObjRef<AvaPrf> avatarPrefab;
    engine::ObjRef<engine::GameObject> boxInfo;
    engine::ObjRef<engine::GameObject> boxNoUser;
    engine::ObjRef<engine::Image> imgType;
    engine::ObjRef<engine::Text> txtName;
    std::shared_ptr<M_WoL> m_wol;
    M_UserMilestone m_player;
    engine::ObjRef<C_Node> noti;

    void SetDataItem(const M_UserMilestone& player, int area);
    void OnTouchItem();
    void SetWol(const std::shared_ptr<M_WoL>& area) { m_wol = area; }

    /// The stage's badge: "milestones_monument#area_" + a + "#play_" + a + "_" + stage.
    static std::string stageBadge(int area, int stage);
    /// Another player's name as shown: its first 10 characters (not bytes) and "..." from 10 on.
    static std::string shortName(std::string_view name);
    /// The stage icon of an area: the hero and alliance areas have their own sets.
    static std::string stageIcon(int area, int stage);

    static engine::GameObject* build();
};
