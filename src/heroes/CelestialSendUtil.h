#pragma once
// Requests of the celestial extension ("celestial"): a beast's info, the list of beasts and
// the change of the beast in use. Each writes a developer log line and goes out only when the
// connection component exists.

#include <string>

class CelestialSendUtil {
public:
    /// {"cmdid": 27000, "id": beast id}.
    static void RequestGetCelestialBeastInfo(const std::string& id);
    /// {"cmdid": 27001}.
    static void RequestGetListCelestialBeast();
    /// {"cmdid": 27002, "id": beast id}: make that beast the active one.
    static void RequestChangeCelestial(const std::string& id);
};
