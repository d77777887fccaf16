#pragma once
// A pass page: the store's prestige passes (43 and 44 with points bar and both tracks, 45 the
// journey pass with the premium track only), and the pass view inside a seven-day pack board
// or the welcome check-in board. Rows and markers are placed by the page's template; the
// page fills them from the record, sends claims and the premium purchase, applies the claim
// answers and counts down to the pass's reset. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/TimeSpan.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shop/IAP_DungeonItem.h"
#include "shop/M_IAPDungeon.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class Item_7day;
class item_welcom_7_day;

class IAP_Dungeon : public engine::Behaviour {
public:
    /// One row per tier, in tier order.
    std::vector<engine::ObjRef<IAP_DungeonItem>> listDungeon;
    /// One point marker per tier (passes 43 and 44), each holding a text.
    std::vector<engine::ObjRef<engine::GameObject>> listPoint;
    engine::ObjRef<engine::Image> LoadingBar;
    engine::ObjRef<engine::Button> btnPredium;  // its child text shows the price
    engine::ObjRef<engine::Text> RefreshText;
    engine::ObjRef<engine::ScrollRect> scroll;
    /// The record last drawn.
    M_IAPDungeon iAPDungeon;
    engine::RoutineHandle mecHandle;
    /// Run by the board's back button.
    std::function<void()> actionBackScene;

    // A seven-day pack board or the check-in board.
    /// Holds the pack's day rows or the check-in's cards (but the last).
    engine::ObjRef<engine::GameObject> Content;
    const engine::Template* ItemPref_7day = nullptr;
    std::vector<engine::ObjRef<Item_7day>> listItem_7Day;
    const engine::Template* item_Welcome = nullptr;
    /// The last day's card, placed apart from the holder so that it survives redraws.
    engine::ObjRef<item_welcom_7_day> item_Welcome_Day_7;
    std::vector<engine::ObjRef<item_welcom_7_day>> listItemWelcome_7Day;
    engine::ObjRef<engine::Text> txtProgress;
    /// The wait for the next UTC day; it ends with the object it is bound to.
    engine::RoutineHandle newDayHandle;

    /// Draws pass 43 or 44.
    void updateUI(const M_IAPDungeon& record);
    /// Draws pass 45.
    void updateUI_45(const M_IAPDungeon& record);
    /// A claim answer of pass 43 or 44.
    void HandleGetReward(std::int32_t position, IAP_DungeonItem::ClaimType type);
    /// A claim answer of pass 45.
    void HandleGetReward45(std::int32_t position, IAP_DungeonItem::ClaimType type);
    void ScrollToTop();
    /// Buys the premium of the current record.
    void btnOnClick();
    /// The back button: runs actionBackScene when set.
    void HideUIEvent();
    /// Bound in the template; does nothing.
    void updateHeroicMerit() {}
    /// Counts `seconds` down, stepping by the time left, and asks for the tab again at zero.
    /// An empty label is the term "Refreshes_in" without ":".
    void Mec_CountDown(std::int32_t seconds, std::string label);
    void setTextTime(TimeSpan remaining, const std::string& label);

    /// The points bar's fill: points over the largest tier point, 0 without tiers.
    static float barFill(const M_IAPDungeon& record);
    /// One countdown step in seconds for the time left; 0 ends the countdown.
    static std::int32_t countdownStep(std::int32_t remaining);

    /// Draws a pack board: day rows, buy button, expiry countdown, new-day refresh.
    void UpdateUI_7days(const M_IAPDungeon& record);
    /// Draws the check-in board: day cards, claim button, progress, new-day refresh.
    void UpdateUI_Welcome_7_Day(const M_IAPDungeon& record);

    /// A pack claim or activation answer for the first day whose tier point is `position`:
    /// ACTIVE_PREDIUM opens that day's claim, asks for the special offers again and disables
    /// the buy button; VIP shows that day claimed; other kinds change nothing.
    void HandleGetReward7Day(std::int32_t position, IAP_DungeonItem::ClaimType type);
    /// A check-in claim answer: every open day is received, with one reward popup.
    void HandleGetRewardWelcome();
    /// Waits until the next UTC midnight, then asks for the board again; one wait at a time,
    /// ending early when `bound` is hidden or destroyed.
    void RefrestNewDay(engine::ObjRef<engine::GameObject> bound);

    /// The check-in's progress text for that many received days.
    static std::string progressText(std::size_t received);

protected:
    void OnDestroy() override;

private:
    void showPremiumPrice();
    void startCountdown();
    void fillJourneyRows();
    void showPackPrice();
    void drawPackRows();
    void drawCheckInCards();
    void bindCheckInClaim();
    std::size_t receivedCards() const;
    static engine::Routine newDay(engine::ObjRef<IAP_Dungeon> board, std::string tab);
    static engine::Routine countDown(engine::ObjRef<IAP_Dungeon> page, std::int32_t seconds,
                                     std::string label, std::string tab);
};
