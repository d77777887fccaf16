/*
 * Fills and shows the panel that closes a dark-gate fight. Show starts _Fill, which fills the
 * still hidden panel through fillFor, waits, then makes it visible and plays the win sound. idAc
 * remembers the event already filled, so a repeated Show skips straight to the sound until Exit
 * clears it. The event, boss and reward tables come from GameManager, the score and candy from
 * PlayGame. build creates the widgets that the other methods fill, and leaves a field empty where
 * a template could not be made.
 */
#include "battle/C_CompleteBR.h"

#include <string>

#include "battle/BoxStatistical.h"
#include "battle/PlayGame.h"
#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "modes/C_LstItemReward.h"
#include "modes/M_DGReward.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamArray.h"
#include "platform/render/ScreenshotRequests.h"
#include "platform/ui/Image.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/SoundManagers.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

using DarkGate = C_Enum::ID_DarkGate;

namespace {

// A missing picture only logs a warning, so the panel still opens. Without a boss the id is empty
// and the name is the bare prefix.
void spriteWithBossId(const engine::ObjRef<engine::Image>& image, std::string_view prefix,
                      const std::string& bossId) {
    const auto path =
        QuickFunction::pathWithId("Sprites/Expeditions", std::string(prefix) + bossId);
    if (!path || !ui_build::trySprite(image, *path))
        engine::log::warn("dark gate panel: no art ", prefix, bossId);
}

/// Fills the row as its own routine, which ends with the row.
void fillRow(const engine::ObjRef<C_LstItemReward>& row, std::vector<M_ItemRes> rewards) {
    C_LstItemReward* list = row.get();
    if (!list) return;
    engine::scheduler().start(list->_set(std::move(rewards)), engine::Segment::Update,
                              [row] { return row.alive(); });
}

void playWinSound() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
    if (SoundManagers* sounds = SoundManagers::Instance())
        sounds->PlaySound(QuickFunction::getSound(C_CompleteBR::kWinSound), 1.0f);
}

}  // namespace

// Nine rewards without Christmas: 0 to 3 and 8 go up, 4 to 7 go down. With Christmas the candy, 0
// to 2 and 8 go up, and 3 to 7 go down. The order within a row follows the challenge list.
C_CompleteBR::Rows C_CompleteBR::splitRewards(const std::vector<M_ItemRes>& challenge,
                                              bool christmas, std::int64_t candy) {
    Rows rows;
    std::size_t boundary = 3;
    if (christmas) {
        M_ItemRes sweet;
        sweet.id = kCandyId;
        sweet.amount = candy;
        // Added even when the amount is 0, so at Christmas the upper row is not empty.
        rows.top.push_back(std::move(sweet));
        boundary = 2;
    }
    constexpr std::size_t kLastPaired = 6;
    for (std::size_t c = 0; c < challenge.size(); ++c) {
        const bool upper = c <= boundary || (c > kLastPaired && c % 2 == 0);
        (upper ? rows.top : rows.bottom).push_back(challenge[c]);
    }
    return rows;
}

void C_CompleteBR::Show(const engine::ParamObject& end) {
    const engine::ObjRef<C_CompleteBR> self(this);
    // The condition asks whether the panel exists, not whether it is active: it is still hidden
    // while _Fill waits, and a check for activity would end the routine before it could show the
    // panel.
    mecCompleteBR = engine::scheduler().start(_Fill(end), engine::Segment::Update,
                                              [self] { return self.alive(); });
}

// Takes the result by value because the routine outlives the call to Show, and a reference could
// dangle after the first wait.
engine::Routine C_CompleteBR::_Fill(engine::ParamObject end) {
    const GameManager* manager = GameManager::instance;
    const DarkGate event = manager ? manager->id_DG : DarkGate::None;
    // Without a manager the event is None, so this test also guarantees fillFor a manager.
    if (event != DarkGate::None && event != idAc) {
        fillFor(event, end);
        co_await engine::WaitForSeconds(kShowDelaySeconds);
        gameObject()->setActive(true);
        engine::render::requestScreenshot("CompleteBR");
    }
    playWinSound();
}

// Needs GameManager::instance to be set, as it is used here without a check; _Fill calls it only
// then. PlayGame may be missing, and the score and candy are then 0.
void C_CompleteBR::fillFor(DarkGate event, const engine::ParamObject& end) {
    const GameManager* manager = GameManager::instance;
    idAc = event;
    const std::string bossId = manager->mBoss_DG ? manager->mBoss_DG->id : std::string();
    spriteWithBossId(Bg, "Ex_Bg", bossId);
    spriteWithBossId(Sr, "Ex_SR", bossId);
    BoxStatistical* statistics = NodeStatistical.get();
    if (statistics) {
        if (const engine::ParamArray* entries = end.tryGetArray("statistical"))
            statistics->SetDataStatistical(*entries);
    }
    const PlayGame* playback = PlayGame::instance;
    // Decides the caption, the score and the stage name together; an event other than DarkRealm is
    // shown as Endless Night.
    const bool realm = event == DarkGate::DarkRealm;
    ui_build::setShown(totalDeath, !realm);
    ui_build::setShown(totalDamage, realm);
    const std::int32_t score =
        playback ? (realm ? playback->totalDamage : playback->totalDeath) : 0;
    ui_build::setText(number, C_Util::formatNumberDot(score));
    if (statistics) statistics->UpdateTextStage(realm ? "Dark Realm" : "Endless Night");

    // The cast relies on both enums using the same numbers for the same event.
    const M_DGReward* configured = manager->dicsDGReward.find(static_cast<DarkGateId>(event));
    if (!configured)
        engine::log::error("dark gate panel: no rewards configured for event ",
                           static_cast<int>(event));
    // Lets both rows be filled even when nothing is configured; the upper one then holds at most
    // the candy.
    static const std::vector<M_ItemRes> kNone;
    Rows rows = splitRewards(configured ? configured->challenge : kNone, manager->isChristmas,
                             playback ? playback->currCandy : 0);
    fillRow(lstRewardTop, std::move(rows.top));
    fillRow(lstRewardBot, std::move(rows.bottom));
}

// The scene-change event is raised while id_DG still holds the event; only then is it cleared.
// Clearing idAc lets the next fight of the same event fill the panel again.
void C_CompleteBR::Exit() {
    if (UiManager* screens = UiManager::instance) screens->showBattleSetUp(false);
    GameManager::InvokeEvent_ChangeScene();
    idAc = DarkGate::None;
    if (GameManager::instance) GameManager::instance->id_DG = DarkGate::None;
    // Stops a _Fill still in its delay, which would otherwise show the panel after the player has
    // left.
    if (mecCompleteBR.isRunning()) mecCompleteBR.kill();
}

engine::GameObject* C_CompleteBR::build(const engine::Template&) {
    using ui_build::at;
    using ui_build::centred;
    engine::GameObject* root = ui_build::child(nullptr, "CompleteBR", {});
    root->setActive(false);
    auto* panel = root->addComponent<C_CompleteBR>();
    engine::Transform* within = root->transform();
    // Tinted as the raid's art is, so that the score stays readable where an art is missing.
    constexpr engine::Color kArtTint{0.35f, 0.32f, 0.45f, 1.0f};
    panel->Bg = ui_build::panel(within, "Bg", {}, kArtTint);
    panel->Sr = ui_build::panel(within, "Sr", at({0.0f, 0.5f}, {260, 40}, {420, 520}), kArtTint);
    // Both captions take the same place, which works because fillFor shows just one of them.
    const auto counter = [&](const char* name, const char* term) {
        engine::Text* caption =
            ui_build::label(within, name, at({0.5f, 1.0f}, {120, -70}, {300, 44}), 28);
        TermText::show(caption, term);
        return engine::ObjRef<engine::GameObject>(caption->gameObject());
    };
    panel->totalDamage = counter("totalDamage", "LB_TotalDamage");
    panel->totalDeath = counter("totalDeath", "LB_TotalKill");
    panel->number = ui_build::label(within, "number", at({0.5f, 1.0f}, {120, -130}, {400, 64}), 48);
    const auto row = [&](const char* name, float y) {
        engine::GameObject* made = engine::Instantiate(C_LstItemReward::kTemplate, within);
        // An empty reference is enough here: fillRow does nothing for a missing row.
        if (!made) return engine::ObjRef<C_LstItemReward>();
        ui_build::place(*made, within, at({0.5f, 0.0f}, {200, y}, {620, 130}));
        made->setName(name);
        return engine::ObjRef<C_LstItemReward>(made->getComponent<C_LstItemReward>());
    };
    panel->lstRewardTop = row("lstRewardTop", 260.0f);
    panel->lstRewardBot = row("lstRewardBot", 120.0f);
    const engine::ObjRef<C_CompleteBR> self(panel);
    engine::Button* leave =
        ui_build::termButton(within, "btnExit", at({1.0f, 0.0f}, {-120, 60}, {200, 70}), "Confirm");
    // The listener holds a reference and checks it, so a click after the panel is gone does
    // nothing.
    leave->onClick().add([self] {
        if (C_CompleteBR* shown = self.get()) shown->Exit();
    });
    engine::Button* stats = ui_build::termButton(
        within, "btnStatistical", at({1.0f, 0.0f}, {-340, 60}, {200, 70}), "LB_Statistics");
    // The statistics button gets its listener only if the box was made; otherwise NodeStatistical
    // stays empty, which fillFor allows for.
    if (engine::GameObject* box = engine::Instantiate(BoxStatistical::kTemplate, within)) {
        ui_build::place(*box, within, {});
        panel->NodeStatistical = box->getComponent<BoxStatistical>();
        const engine::ObjRef<engine::GameObject> shownBox(box);
        stats->onClick().add([shownBox] { ui_build::setShown(shownBox, true); });
    }
    return root;
}
