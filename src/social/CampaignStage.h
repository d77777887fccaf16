#pragma once
// A player's campaign progress as the friend and other-player replies send it: the chapter
// and the station, zero-based, joined by "," ("2,7").

#include <optional>
#include <string>
#include <string_view>

struct CampaignStage {
    int chapter = 0;
    int station = 0;

    /// Null unless the text is exactly two integers joined by ",".
    static std::optional<CampaignStage> read(std::string_view campaign);
    /// One-based, "chapter - station" ("0,4" shows "1 - 5"); empty when the text does not read.
    static std::string shown(std::string_view campaign);
};
