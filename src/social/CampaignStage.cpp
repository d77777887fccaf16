/*
 * Parses a campaign text into two integers and formats it for display. shown relies on read, so
 * whatever read rejects is shown as an empty string.
 */
#include "social/CampaignStage.h"

#include <charconv>

namespace {

std::optional<int> number(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "7x" is caught by at != end; a
    // number too large for int comes back as an error.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<CampaignStage> CampaignStage::read(std::string_view campaign) {
    const auto comma = campaign.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto chapter = number(campaign.substr(0, comma));
    // Any second comma stays in this part, so "1,2,3" fails on "2,3".
    const auto station = number(campaign.substr(comma + 1));
    if (!chapter || !station) return std::nullopt;
    return CampaignStage{*chapter, *station};
}

std::string CampaignStage::shown(std::string_view campaign) {
    const std::optional<CampaignStage> stage = read(campaign);
    if (!stage) return {};
    return std::to_string(stage->chapter + 1) + " - " + std::to_string(stage->station + 1);
}
