#pragma once
// Requests of the tower's extension "tower".

class TowerOfTimeSendUtil {
public:
    static constexpr const char* kExtension = "tower";

    /// {"cmdid": 33000}: asks for the tower screen's data again.
    static void SendLoadScene();
};
