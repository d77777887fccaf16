#pragma once
// Requests of the retirement cottage, under the hero extension.

#include <string>
#include <vector>

class ZirariCottageSendUtil {
public:
    /// 16023: the heroes that can be reset, with what a reset gives back.
    static void SendLoadSceneReset();
    /// 16024: reset one hero ("hashH" as Text).
    static void SendRequestResetHero(const std::string& hash);
    /// 16025: the heroes that can be retired, the auto-retire state and the hero count.
    static void SendLoadSceneRetire();
    /// 16026: retire the selected heroes ("hashH" as a text array, in selection order).
    static void SendRequestRetiretHero(const std::vector<std::string>& hashes);
    /// 16027: the server flips its automatic retirement.
    static void SendRequestSwitchAuto();
};
