#pragma once
// One offer of the Christmas exchange: its reward, its price, the purchases left and the
// exchange button. Main thread only.

#include <cstdint>
#include <optional>

#include "data/M_ItemRes.h"
#include "modes/events/M_EventXmas.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
class Template;
class Text;
}  // namespace engine
class rewardPrf;

class ItemExchangeChristmas : public engine::Behaviour {
public:
    engine::ObjRef<rewardPrf> itemRWHero;     // the reward cell
    engine::ObjRef<rewardPrf> itemRewardPrf;  // the price cell
    engine::ObjRef<engine::Text> txtExchange;
    engine::ObjRef<engine::Button> btnExchange;
    std::optional<M_EventXmas> m_event;
    std::int32_t m_remaining = 0;

    /// An offer without a reward or a cost shows no such cell and cannot be bought.
    void SetData(const M_EventXmas& offer);
    /// `count` more were bought.
    void UpdateUI(std::int32_t count);
    /// A hero fragment's hero in the library's detail; nothing inside a raid, for an id of
    /// fewer than four characters or for a hero the configuration lacks.
    void ShowHeroInfo(const M_ItemRes& reward);
    void OnTouchExchange();

    static engine::GameObject* build(const engine::Template& source);

private:
    void showRemaining(bool canAfford);
};
