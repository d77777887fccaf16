#pragma once
// The idle-loot box: the idle clock counting up from the server's elapsed time to the maximum,
// the current station's loot rates, the pending loot as reward icons, and the collect button.
// One per host (the campaign map's node and the home header). The clock's text is rewritten
// only when its whole second changes. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Text;
class Template;
}  // namespace engine

class AFKBox : public engine::Behaviour {
public:
    static constexpr const char* kClockPattern = "HH:mm:ss";
    static constexpr const char* kLootIconTemplate = "Prefabs/rewardPrf";

    /// Adds the box and its widgets (clock, rates, loot row, collect button) to a host's popup.
    static AFKBox* build(engine::GameObject& popup);

    engine::ObjRef<engine::Text> AFKtime;
    engine::ObjRef<engine::Text> goldTxt;  // "MON1001" rate
    engine::ObjRef<engine::Text> deedTxt;  // "MON1002" rate
    engine::ObjRef<engine::Text> expTxt;   // "MON1003" rate
    /// Parent of the pending loot icons; rewardPrf is their template (a rewardPrf cell).
    engine::ObjRef<engine::GameObject> Content;
    const engine::Template* rewardPrf = nullptr;
    engine::ObjRef<engine::GameObject> noItemsBox;
    engine::ObjRef<engine::Button> collectBtn;
    /// Elapsed idle seconds shown; -1 while the clock stands.
    double time = -1.0;
    double time_max = 0.0;

    /// Fills the box from the idle-loot info: the clock, the rates of station `station` of
    /// chapter `area` (none when the configuration lacks it), the pending loot.
    void setData(std::int32_t t, std::int32_t area, std::int32_t station,
                 const std::vector<M_ItemRes>& loot, std::int32_t max);
    /// The collect button: clock and idle time to 0, the claim sent, the button locked until
    /// handleAfk.
    void getAFK();
    void handleAfk();
    /// "+" amount "/" minutes "m".
    static std::string rateText(const M_ItemRes& rate);

protected:
    void Update() override;

private:
    void showClock(double seconds);
    void showRates(std::int32_t area, std::int32_t station);
    void showLoot(const std::vector<M_ItemRes>& loot);

    std::int64_t shownSeconds_ = -1;
};
