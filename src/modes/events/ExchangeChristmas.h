#pragma once
// The Christmas exchange: the event's offers as rows, the candy-cane balance and the time
// left. Showing it asks for the offers (36001); the reply fills the rows. In the event's last
// day the end text counts down each frame, rewritten only when the whole second changes.
// `Instance` is the first screen made, until it is destroyed. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "data/TimeSpan.h"
#include "modes/events/M_EventXmas.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class ItemExchangeChristmas;

class ExchangeChristmas : public engine::Behaviour {
public:
    static constexpr const char* kRowTemplate = "Prefabs/ItemExchangeChristmas";
    /// Above this many seconds left the end text stands still.
    static constexpr std::int32_t kCountdownSeconds = 86400;
    static ExchangeChristmas* Instance;

    engine::ObjRef<engine::Transform> boxContent;
    std::string itemExchangePrf = kRowTemplate;
    engine::ObjRef<engine::GameObject> DialogExchange;
    engine::ObjRef<engine::GameObject> DialogAddCandy;
    engine::ObjRef<engine::Text> txtCurCandy;
    engine::ObjRef<engine::Text> txtTimeEnd;
    engine::ObjRef<engine::ScrollRect> scroll;
    std::map<std::string, engine::ObjRef<ItemExchangeChristmas>, std::less<>> dictItemPack;
    TimeSpan m_time;
    float clock = -1.0f;
    bool isRequest = false;

    /// The 36001 reply: the end text, then one row per offer, scrolled to the top.
    void SetData(const std::vector<M_EventXmas>& offers, std::int32_t seconds);
    /// The 36002 reply: the reward popup, and the bought row's count when it is still shown.
    void UpdateUI(const std::vector<M_ItemRes>& rewards, const std::string& id, std::int32_t count);
    /// The money push: the candy balance again.
    void updateMoney();
    void ShowDialogExChange(const M_EventXmas& offer, std::int32_t remaining);
    /// The button beside the candy counter: the help dialog, hidden instead inside a raid.
    void OnTouchAdd();
    void OnBack();

    /// The candy-cane balance.
    static std::int64_t candyBalance();
    /// Whether the screen on top is a raid (the exchange opened from the raid screen).
    static bool inRaidScene();

    /// Builds the screen's widgets into `panel` (the header's exchange popup).
    static void build(engine::GameObject& panel);
    /// The row template and the money-push hook.
    static void registerFeature();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void showEndText(std::int32_t seconds);
    void showClock();

    std::int64_t shownSecond_ = -1;
};
