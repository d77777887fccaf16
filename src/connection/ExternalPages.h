#pragma once
// The external pages the account screens open in the system's browser. Their addresses are
// build settings (config/pages.json); a missing address is logged and nothing opens.

#include <string_view>

namespace ExternalPages {

inline constexpr std::string_view kCommunityGroup = "community_group";
inline constexpr std::string_view kCommunitySocial = "community_social";
inline constexpr std::string_view kCommunityForum = "community_forum";
inline constexpr std::string_view kCommunityChat = "community_chat";
inline constexpr std::string_view kTermsOfService = "terms_of_service";

/// Opens the page whose address is the setting `page`. Returns whether one was opened.
bool open(std::string_view page);

}  // namespace ExternalPages
