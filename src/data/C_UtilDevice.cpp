#include <array>
#include <charconv>
#include <cstring>

#include "data/C_Util.h"
#include "data/DataHooks.h"
#include "data/Extensions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/crypto/Crypto.h"
#include "platform/sdk/Sdk.h"

namespace {

constexpr std::string_view kRandomAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// 0001-01-01 to 1970-01-01 in 100-nanosecond ticks.
constexpr std::int64_t kTicksBefore1970 = 621'355'968'000'000'000;

/// Two to four dotted non-negative numbers; a missing part is -1, below any present one.
std::optional<std::array<std::int64_t, 4>> parseVersion(std::string_view text) {
    std::array<std::int64_t, 4> parts{-1, -1, -1, -1};
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (count < parts.size()) {
        const auto [next, error] = std::from_chars(at, end, parts[count]);
        if (error != std::errc{} || parts[count] < 0) return std::nullopt;
        ++count;
        at = next;
        if (at == end) break;
        if (*at != '.') return std::nullopt;
        ++at;
    }
    if (at != end || count < 2) return std::nullopt;
    return parts;
}

const char* hashTypeName(C_Util::hashType type) {
    switch (type) {
        case C_Util::hashType::Hero:
            return "Hero";
        case C_Util::hashType::Item:
            return "Item";
        case C_Util::hashType::Gem:
            return "Gem";
    }
    return "";
}

}  // namespace

std::string C_Util::GetDeviceID() {
    // The platform's stable id, never a fresh random one: a new id at every call would make a
    // new account at every device login.
    return engine::crypto::md5Hex(engine::sdk::services().device.secureDeviceId());
}

std::string C_Util::RandomString(int length) {
    engine::Random random(static_cast<std::uint64_t>(engine::WallClock::nowUtcMicros()));
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += kRandomAlphabet[static_cast<std::size_t>(
            random.range(0, static_cast<int>(kRandomAlphabet.size())))];
    }
    return text;
}

int C_Util::GetOS() {
    return 0;
}

void C_Util::RestartApp() {
    if (!engine::sdk::services().device.restartApp())
        engine::log::error("restart: the app goes on running");
}

void C_Util::DebugLog(std::string_view text, int type) {
    if (!DataHooks::developerLog()) return;
    switch (type) {
        case 0:
            engine::log::info(text);
            break;
        case 1:
            engine::log::warn(text);
            break;
        case 2:
            engine::log::error(text);
            break;
        default:
            break;
    }
}

void C_Util::getDumpObject(const engine::ParamObject& object) {
    Extensions::getDumpObject(object);
}

void C_Util::VersionCompareHandle(std::string_view version1, std::string_view version2) {
    const auto first = parseVersion(version1);
    const auto second = parseVersion(version2);
    DATA_FAIL_IF_VOID(!first || !second, "not dotted versions: \"", version1, "\", \"", version2,
                      "\"");
    if (*first > *second) {
        DebugLog("version1 is greater", 0);
    } else if (*first < *second) {
        DebugLog("version2 is greater", 0);
    } else {
        DebugLog("versions are equal", 0);
    }
}

std::string C_Util::HashGenerator(hashType type) {
    const std::int64_t ticks = engine::WallClock::nowUtcMicros() * 10 + kTicksBefore1970;
    std::array<std::uint8_t, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(ticks) >> (8 * i));
    }
    const auto digest = engine::crypto::sha256(engine::crypto::ByteView(bytes));
    return std::string("CLIENT") + hashTypeName(type) +
           engine::crypto::hexLower(engine::crypto::ByteView(digest.data(), 20));
}

std::int32_t C_Util::Equips_Power(std::int32_t hp, std::int32_t strength, std::int32_t intelligence,
                                  std::int32_t armor, std::int32_t magicResistance,
                                  std::int32_t dexterity, std::int32_t agility,
                                  std::int32_t elusiveness, std::int32_t armorPenetration,
                                  std::int32_t magicPenetration, std::int32_t critBonus,
                                  std::int32_t crit, std::int32_t tenacity) {
    const std::int64_t others = std::int64_t{armor} + magicResistance + dexterity + agility +
                                elusiveness + armorPenetration + magicPenetration + critBonus +
                                crit + tenacity;
    return static_cast<std::int32_t>(std::int64_t{strength} + hp / 2 + intelligence + 2 * others);
}
