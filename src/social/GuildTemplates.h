#pragma once
// The guild views' template paths and their registration.

namespace guild_templates {

inline constexpr const char* kLogLine = "Prefabs/Guild/ItemGuildLog";
inline constexpr const char* kDayBlock = "Prefabs/Guild/LogGuildOfDay";
inline constexpr const char* kOtherChatRow = "Prefabs/Chat/ItemTextChatGuild";
inline constexpr const char* kOwnChatRow = "Prefabs/Guild/ItemMyChatGuild";
inline constexpr const char* kEmblem = "Prefabs/Guild/ItemEmblemGuild";
inline constexpr const char* kChooserCell = "Prefabs/Guild/ItemEmblem";
/// Reward icons a flight can carry; rewards past the last slot fly no icon.
inline constexpr int kFlightSlots = 8;

void registerTemplates();

}  // namespace guild_templates
