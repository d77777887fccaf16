#pragma once
// The battle screen's own widgets: map background, turn counter and owner, turn timer, both
// teams' bonus icons, auto, flee and speed buttons, the map bonus and its description, the
// combo report with its button, the popups and the board tuning controls; and the board's
// combo text over the board. Layout numbers live here, logic in the screen.

namespace PuzzleGamePlay {
class BoardPuzzleController;
}
class FightingUI;
class PlayGame;

struct BattleHudTemplate {
    /// One row of the combo report.
    static constexpr const char* kComboRow = "Prefabs/Battle/NodeReport";
    /// The speed button's looks, fast and normal.
    static constexpr const char* kSpeedFastSprite = "Sprites/Fighting/ic_speed_2";
    static constexpr const char* kSpeedNormalSprite = "Sprites/Fighting/ic_speed_1";

    /// The combo report's row template.
    static void registerAll();
    /// Builds the screen's widgets on its object and binds them; the speed button goes to
    /// playback, which sets its look when shown.
    static void build(FightingUI& screen, PlayGame& playback);
    /// The board's combo text on the screen, above the board, hidden until a combo shows it.
    static void buildComboText(FightingUI& screen, PuzzleGamePlay::BoardPuzzleController& board);
};
