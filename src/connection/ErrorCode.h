#pragma once
// Error codes: a few named numbers and the table of known codes. A code's presence in the
// table decides how a notice is worded (the term "ERR_" + code); the English descriptions
// are for developer log lines only, players always see the localised term.
// Keys are server codes in decimal, client errors "C" + number and client successes
// "S" + number.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class ErrorCode {
public:
    static constexpr std::int32_t SUCCESS = 0;
    static constexpr std::int32_t ERR_SERVER_MAINTENACE = 101;
    static constexpr std::int32_t ERR_GUILD_EXIST = 180;
    static constexpr std::int32_t ERR_SYSTEM = 1300;
    static constexpr std::int32_t ERR_HERO_NOT_FOUND = 1311;
    static constexpr std::int32_t ERR_HERO_MAX_LEVEL = 1312;
    static constexpr std::int32_t ERR_NOT_ENOUGH_MATERIAL = 1313;

    struct Entry {
        std::string_view code;
        std::string_view description;
    };

    /// Every known code, in the table's fixed order.
    static std::span<const Entry> Codes();
    static bool isKnown(std::string_view code);
    /// The English description of a known code (possibly empty), or nullopt.
    static std::optional<std::string_view> description(std::string_view code);
};
