#pragma once
// Requests of the mission board's extension "mission".

class MissionSendUtil {
public:
    static constexpr const char* kExtension = "mission";

    /// {"cmdid": 29001}: asks for the mission board (the offer) again.
    static void RequestGetInfoBoard();
};
