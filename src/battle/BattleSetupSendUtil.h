#pragma once
// Requests of the battle setup on the extension "hero". Main thread only.

#include <cstdint>
#include <optional>
#include <string>

class BattleSetupSendUtil {
public:
    /// 16018: the setup data of a mode ("type", the mode as decimal text), with the opponent's
    /// "uid" only when one is given.
    static void RequestLoadBattleSetupScene(const std::string& type,
                                            std::optional<std::int64_t> uid = std::nullopt);
};
