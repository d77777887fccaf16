#pragma once
// The arena reward popup: the player's own card as header (filled once, on creation) and the
// reward tiers of "CFG_Arena/RewardArena" on two tabs, "daily" and "season"; opens on the
// season tab. Main thread only.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/OrderedDict.h"
#include "modes/M_IArenaReward.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine
class AvaPrf;
struct M_RankL;

class ArenaReward : public engine::Behaviour {
public:
    static constexpr const char* kDaily = "daily";
    static constexpr const char* kSeason = "season";

    OrderedDict<std::string, std::vector<M_IArenaReward>> m_dictArenaReward;
    std::vector<M_IArenaReward> listRW;
    std::string curType = kDaily;

    engine::ObjRef<engine::Image> TabDaily, TabSeason;
    std::string TabEnable = "Sprites/Arena/tab_enable";
    std::string TabDisable = "Sprites/Arena/tab_disable";
    /// Per tab: the list box, its scroll view and the rows' content.
    struct TabList {
        engine::ObjRef<engine::GameObject> box;
        engine::ObjRef<engine::ScrollRect> scroll;
        engine::ObjRef<engine::Transform> content;
    };
    TabList daily, season;
    const engine::Template* itemPrefab = nullptr;

    engine::ObjRef<AvaPrf> avatar;
    engine::ObjRef<engine::Text> txtName, txtPower, txtPoint, txtRank;
    engine::ObjRef<engine::Image> imgRank;
    std::array<std::string, 3> medalSprites{"Sprites/Arena/ic_top1", "Sprites/Arena/ic_top2",
                                            "Sprites/Arena/ic_top3"};

    void OnTouchDaily();
    void OnTouchSeason();
    void OnTouchClose();
    std::vector<M_IArenaReward> GetDataListReward(std::string_view type) const;
    /// The header from the player's own arena record.
    void SetHeader(const M_RankL& myRank);

protected:
    void Awake() override;

private:
    void openTab(bool showSeason);
    void fillList(const TabList& list);
};
