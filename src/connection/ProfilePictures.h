#pragma once
// The avatar portrait and avatar frame pictures of the profile screens. Ids come from server
// replies (other players' too), so each is placed as one plain file name: an id that would
// leave its folder finds no picture and the fallback applies.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Image;
}

namespace ProfilePictures {

inline constexpr const char* kAvatarFolder = "Sprites/Avatar/Av_profile";
inline constexpr const char* kFallbackAvatar = "Sprites/Avatar/Av_profile/stT1015";
inline constexpr const char* kFrameFolder = "Sprites/AvatarFrame";

/// The portrait "st" + id, else the fallback portrait; nullopt when neither is found.
std::optional<std::string> avatar(std::string_view avatarId);
/// The frame "ava_frame_" + number, else frame 0 when withFallback; nullopt when none is found.
std::optional<std::string> frame(std::int32_t frameNumber, bool withFallback);

/// Shows the picture at its native size, or clears the image for none.
void show(engine::Image* image, const std::optional<std::string>& sprite);

}  // namespace ProfilePictures
