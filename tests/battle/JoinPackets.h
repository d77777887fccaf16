#pragma once
// Join packets for the battle tests: two sides of five slots, written as the server sends them.

#include <string>

namespace battle_test {

/// A fighter object of a join's team.
inline std::string fighter(const std::string& actor, const std::string& kind,
                           const std::string& element = "E401", bool boss = false) {
    return R"({"is_empty":false,"char_type":0,"star":3,"level":10,"id":")" + kind +
           R"(","actor_id":")" + actor + R"(","kingdom":"1","max_hp":1000,"current_hp":1000,)" +
           R"("max_ep":100,"current_ep":20,"element":")" + element + R"(","boss_mode":)" +
           (boss ? "true" : "false") + "}";
}

inline std::string emptySlot() {
    return R"({"is_empty":true})";
}

/// "player" holds team A ("A1".."A3", of heroKind) at index 0 and team B ("B1".."B4", of
/// monsterKind) at index 1.
inline std::string joinPacket(int yourId, int currentTurn, const std::string& extraSide = {},
                              const std::string& heroKind = "H1",
                              const std::string& monsterKind = "M1") {
    std::string sideA = R"({"team":[)" + fighter("A1", heroKind) + "," +
                        fighter("A2", heroKind, "E402") + "," + fighter("A3", heroKind) + "," +
                        emptySlot() + "," + emptySlot() + R"(],"team_bonus":1)" + extraSide + "}";
    std::string sideB = R"({"team":[)" + fighter("B1", monsterKind) + "," +
                        fighter("B2", monsterKind) + "," + fighter("B3", monsterKind) + "," +
                        fighter("B4", monsterKind) + "," + emptySlot() + R"(],"team_bonus":-1})";
    std::string puzzle;
    for (int i = 0; i < 42; ++i) puzzle += (i ? "," : "") + std::to_string((i * 7 + i / 6) % 5);
    return R"({"cmdid":23000,"ec:short":0,"battle_id":"b-1","bg":"BG_1","map_bonus":"MB_2",)"
           R"("your_id":)" +
           std::to_string(yourId) + R"(,"current_turn":)" + std::to_string(currentTurn) +
           R"(,"puzzle":[)" + puzzle + R"(],"player":[)" + sideA + "," + sideB +
           R"(],"will_fight":["A1","B9"]})";
}

}  // namespace battle_test
