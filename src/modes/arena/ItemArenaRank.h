#pragma once
// A row of the arena's rank list, and the player's own card: avatar, name, points, power and
// a medal for ranks 1 to 3, else the rank number ("Unranked" for -1). Main thread only.

#include <array>
#include <functional>
#include <string>

#include "modes/M_RankL.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class AvaPrf;

class ItemArenaRank : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Arena/ItemArenaRank";

    M_RankL m_rank;
    std::function<void(const M_RankL&)> m_callback;

    engine::ObjRef<AvaPrf> avatar;
    engine::ObjRef<engine::Text> txtName, txtPoint, txtPower, txtRank;
    engine::ObjRef<engine::Image> imgRank;
    /// First, second and third place.
    std::array<std::string, 3> medalSprites{"Sprites/Arena/ic_top1", "Sprites/Arena/ic_top2",
                                            "Sprites/Arena/ic_top3"};

    void SetData(const M_RankL& record);
    void UpdatePower(double power);
    /// The row's callback with its record; the own card has none.
    void OnClick();

    /// Fills the avatar widget from a rank record (avatar, level, frame).
    static void setAvatar(const engine::ObjRef<AvaPrf>& avatar, const M_RankL& record);
    /// Medal for ranks 1 to 3 (true), else none (false).
    static bool showMedal(const engine::ObjRef<engine::Image>& image,
                          const std::array<std::string, 3>& medals, std::int32_t rank);
};
