#pragma once
// Requests of the hero extension ("hero") that the shell and the tavern send.

#include <string>

class HeroInfoSendUtil {
public:
    /// {"cmdid": 16016, "id": kingdom or element id}: change the tavern's summon kingdom or
    /// element.
    static void RequestChangeSummon(const std::string& id);
};
