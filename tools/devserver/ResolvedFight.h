#pragma once
// A fight the server decides from the player's moves, for scenarios whose fights are not a
// fixed script ("fights": "resolved"). It starts from the join push the server sent and keeps
// both teams' health and energy; each move, hero skill and target answers with the turn
// packets the client plays. The rule is small on purpose (docs/devserver.md):
//   - a fighter's attack is 30 + 5 x level + 10 x star;
//   - a move: every living hero of the player's side strikes the target (the marked enemy, or
//     the first living one) for attack x its element's matched gems, with a tenth more per
//     combo beyond the first; a move that matches none of the team's elements lets the first
//     living hero strike for half its attack; each hero gains 10 energy per gem of its element;
//   - the enemy's turn: each living enemy strikes the player's first living fighter for its
//     attack, or, with full energy, every living fighter for twice its attack; enemies gain 25
//     energy a turn;
//   - a hero skill with full energy strikes every living enemy for 5 x attack;
//   - the fight ends when a side has no fighter left: "re" 0 when the player's side stands;
//     the result's conditions are judged (CD001 won, CD002 won within 10 moves, CD003 won with
//     no hero lost, any other won) and the stars are the conditions met; the template's
//     rewards are the winner's only.
// Not thread-safe: each connection owns its fight.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Amount.h"

namespace engine {
class ParamObject;
}

namespace devserver {

class ResolvedFight {
public:
    struct Fighter {
        std::string actorId;
        std::string element;  // "E401" ... "E405"
        int side = 0;         // index in the join's "player" array
        std::int32_t hp = 0;
        std::int32_t maxHp = 0;
        std::int32_t ep = 0;
        std::int32_t maxEp = 0;
        std::int32_t attack = 0;
        bool monster = false;  // strikes with skill 0; heroes strike with skill 1
        std::int64_t damageDealt = 0;
        std::int64_t damageTaken = 0;

        bool alive() const { return hp > 0; }
    };

    /// The fight of a join push 23000; nullopt (with *why) when its teams cannot be read.
    /// endTemplateJson (annotated JSON object, may be empty) is copied into the result; its
    /// "condition" list names the conditions to judge.
    static std::optional<ResolvedFight> fromJoin(const engine::ParamObject& join,
                                                 std::string endTemplateJson, std::string* why);

    /// The 23001 answer to a move ("combos": [{"diamond", "count"}], "ccount"), as annotated
    /// JSON text. After the end every further move is answered with an error.
    std::string move(const engine::ParamObject& request);
    /// The 23004 answer for the player's hero actorId: its skill, or "ec" 1 when it may not.
    std::string heroSkill(std::string_view actorId);
    /// 23007: marks a living enemy as the player's target (no answer is sent).
    void markTarget(std::string_view actorId);

    bool ended() const { return ended_; }
    /// The last turn packet's "end_game" object as JSON text; empty before the end.
    const std::string& result() const { return result_; }
    const std::vector<Fighter>& fighters() const { return fighters_; }

private:
    class Packet;

    void readEndTemplate(std::string_view annotatedJson);
    bool conditionMet(std::string_view id) const;
    Fighter* find(std::string_view actorId);
    Fighter* target();
    Fighter* firstLiving(int side);
    bool sideStands(int side) const;
    void strike(Packet& packet, Fighter& attacker, std::vector<Fighter*> targets, int skill,
                std::int32_t damage, std::int32_t energyGain);
    void playerMove(Packet& packet, const engine::ParamObject& request);
    void enemyTurn(Packet& packet);
    std::string endGame() const;
    std::string turnPacket(Packet& packet, int nextTurn, bool countsTurn);

    std::vector<Fighter> fighters_;
    int yourId_ = 0;
    int turnCount_ = 0;
    std::string target_;
    std::string endTemplateJson_ = "{}";
    std::vector<Amount> rewards_;            // the template's "reward" list, given on a win
    std::vector<std::string> conditionIds_;  // the template's "condition" ids, judged at the end
    int playerMoves_ = 0;
    bool ended_ = false;
    std::string result_;
};

}  // namespace devserver
