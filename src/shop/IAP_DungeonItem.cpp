#include "shop/IAP_DungeonItem.h"

#include <array>
#include <charconv>

namespace {

constexpr std::array<std::string_view, 5> kClaimNames = {"NORMAL", "VIP", "NORMAL_VIP", "ALL",
                                                         "ACTIVE_PREDIUM"};

}  // namespace

std::string IAP_DungeonItem::claimTypeText(ClaimType type) {
    return std::to_string(static_cast<std::int32_t>(type));
}

IAP_DungeonItem::ClaimType IAP_DungeonItem::parseClaimType(std::string_view text) {
    for (std::size_t i = 0; i < kClaimNames.size(); ++i)
        if (text == kClaimNames[i]) return static_cast<ClaimType>(i);
    std::int32_t number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    if (whole && number >= 0 && number < static_cast<std::int32_t>(kClaimNames.size()))
        return static_cast<ClaimType>(number);
    return ClaimType::NORMAL;
}
