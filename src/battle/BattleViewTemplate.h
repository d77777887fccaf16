#pragma once
// The battle object's trees: the play view (battle camera, battle screen with its turn timer,
// auto and flee buttons, the sage and celestial panels, the playback field and the board) and
// the versus overlay, under the battle root; and the sage skill templates they use.

namespace engine {
class GameObject;
}

struct BattleViewTemplate {
    static constexpr const char* kActiveSkill = "Prefabs/Battle/ActiveSkill";
    /// The plain ultimate's skill video.
    static constexpr const char* kUltimateVideo = "SS0001";

    /// The active-skill button and the plain ultimate "Prefabs/SS/SS0001".
    static void registerAll();
    /// Builds the play view and the versus overlay under the battle root; returns the view.
    static engine::GameObject* build(engine::GameObject& battle);
};
