#pragma once
// The controller of the home scene. Each time the home is shown it restores the normal game
// state (time scale 1, the routines a skill video paused resumed, the home music); when it is
// hidden the music stops. It throttles the special-offer banner to one pop-up per 1800 s of
// the routine scheduler's clock, never while the tutorial runs, and carries the handlers of a
// few home-town buttons.
//
// `instance` is set when the controller is created and cleared when it is destroyed. Main
// thread only.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

class HomeGame : public engine::Behaviour {
public:
    static constexpr float kBannerPauseSeconds = 1800.0f;
    static constexpr int kShowSettleMs = 200;

    static HomeGame* instance;

    /// The cottage button; the tutorial points at it.
    engine::ObjRef<engine::GameObject> posBtnZirari;
    /// The special-offer banner may pop up.
    bool isSpamSpecialEvents = true;
    /// The running banner timer.
    engine::RoutineHandle timing;

    /// Pops the banner up when allowed and an offer exists, then pauses it for 1800 s.
    void SpamSpecialEvents();
    /// Opens the summoning tavern behind the tutorial lock or, without a tutorial, the pack
    /// lock.
    void showTavern();
    /// Opens the soft-currency shop, which asks for its list.
    void OnTouchShopInGame();
    /// The not-yet-available notice.
    void OnTouchBlessing();
    void OnTouchHreoCircle();
    /// The tavern closed: the hand points at the cottage while its tutorial is next.
    void TutTorialZirari();
    /// The player is back in the home town (the base switch, a closed full-screen feature):
    /// the banner throttle runs and, while the cottage's tutorial is still ahead, the home's
    /// story dialogue starts (the dialogue trigger skips a script already seen).
    void enterHomeTown();
    /// The screenshot name the banner asks for when it pops up.
    static constexpr std::string_view kBannerScreen = "SpecialOffers";

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void restartBannerTimer();
    static engine::Routine bannerTimer(engine::ObjRef<HomeGame> home);
};
