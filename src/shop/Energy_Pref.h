#pragma once
// The energy box: the player's energy as "current/max" with a bar of the same ratio and the
// time until full, and the three daily claims ("free" for everyone, "0" with either VIP
// membership, "1" with the Protector membership). A claim answer while the box is shown flies
// one icon per point claimed and counts the text and bar up. A one-second clock, from the
// box's creation to its destruction, writes the time to the next UTC midnight on the claimed
// texts and runs the local new-day reset once in the box's lifetime. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Bezier;

class Energy_Pref : public engine::Behaviour {
public:
    /// The box most recently shown; cleared when that box is destroyed.
    static Energy_Pref* Instance;

    engine::ObjRef<engine::Text> textPoint;
    engine::ObjRef<engine::Image> imgBar;
    engine::ObjRef<engine::Text> textClock;
    engine::ObjRef<Bezier> bezier;
    // Each offer's claim button and the text shown once it is claimed: "free", "0", "1".
    engine::ObjRef<engine::GameObject> btnFree;
    engine::ObjRef<engine::GameObject> btnVip1;
    engine::ObjRef<engine::GameObject> btnVip2;
    engine::ObjRef<engine::Text> textFree;
    engine::ObjRef<engine::Text> textVip1;
    engine::ObjRef<engine::Text> textVip2;
    /// Points claimed since the last animation, to be flown as icons.
    std::int32_t point = 0;
    /// The energy last written into textPoint, start of the count-up.
    std::int32_t currentTextPoint = 0;
    /// A claim answer arrived while the box was shown and its animation is pending.
    bool isBuy = false;
    /// The local new-day reset has run in this box's lifetime.
    bool isSetNewDay = false;

    /// Writes the energy text and the bar's fill (empty bar for a cap of 0).
    void UpdateUI();
    /// A claim button: the claim, or for a VIP claim without the membership the confirmation
    /// that opens the store's VIP tab. Another id does nothing.
    void BuyEnergy(const std::string& offerId);
    /// The claim answer (after the bag handler updated the caches).
    void HandleBuy(const std::string& offerId);
    /// The animation step: only with isBuy, the icons fly and the bar counts up.
    void CloseBox();
    /// One tick of the clock, given the seconds left until the next UTC midnight.
    void tickClock(double secondsToMidnight);
    /// The local new-day reset, at most once in a box's lifetime.
    void setNewDay();
    /// "" when EnergyTimeFull <= 0, else "hh:mm:ss", preceded by the days and "." from a day.
    static std::string calTimeFullEnergy();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static engine::Routine clock(engine::ObjRef<Energy_Pref> box);
    static engine::Routine animateBar(engine::ObjRef<Energy_Pref> box);
    /// One daily claim: its id and its two views.
    struct Offer {
        const char* id;
        engine::ObjRef<engine::GameObject> Energy_Pref::*button;
        engine::ObjRef<engine::Text> Energy_Pref::*claimed;
    };
    static const std::array<Offer, 3> kOffers;
    static const Offer* offerOf(const std::string& offerId);
    void showClaimable(const Offer& offer, bool claimable);
    void askVip(const char* term);

    engine::RoutineHandle clock_;
};
