#pragma once
// Requests of the celestial extension ("celestial") that the shell and the tavern send.

#include <string>

class CelestialSendUtil {
public:
    /// {"cmdid": 27002, "id": beast id}: make that beast the active one.
    static void RequestChangeCelestial(const std::string& id);
};
