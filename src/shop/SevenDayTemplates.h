#pragma once
// The popup boards made from "Scenes/7_Days/" + id, built in code: the welcome check-in, the
// four seven-day hero packs, the first-purchase package and the sale board; the templates they
// fill (a pack day row, a check-in day card); and the home screen's special-offer strip with
// one banner per offer board.

#include <array>
#include <span>
#include <string_view>

namespace engine {
class GameObject;
}

namespace seven_day_templates {

constexpr const char* kPackDayRow = "Prefabs/IAP/Item7Day";
constexpr const char* kCheckInCard = "Prefabs/IAP/WelcomeDay";
constexpr const char* kOfferStrip = "Prefabs/IAP/SpecialEvents";

constexpr std::array<std::string_view, 4> kPacks = {"anese_7_day", "ektar_7_day", "samson_7_day",
                                                    "rizirez_7_day"};
/// The offers the strip has a banner for, top to bottom.
constexpr std::array<std::string_view, 6> kOffers = {
    "first_purchase", "anese_7_day", "ektar_7_day", "samson_7_day", "rizirez_7_day", "sale"};

void registerTemplates();

/// A strip with one banner per offer id, top to bottom, its panel hidden (the registered
/// strip holds kOffers).
engine::GameObject* buildOfferStrip(std::span<const std::string_view> offers);

}  // namespace seven_day_templates
