#pragma once
// Static helpers every screen shares. Sections:
//   [Numbers]   short money texts, dot-grouped numbers
//   [Durations] countdown, clock and waiting-unit texts
//   [Dates]     calendar texts in UTC and local time, the time since a moment, next UTC midnight
//   [Count-up]  a number counting up on a text over time
//   [Cipher]    the login payload's string cipher
//   [Device]    device id, platform code, app restart, the test-build logger, generators
//   [Views]     switching objects on and off, interpolation
// "Now" is always engine::WallClock, so tests fix it. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/TimeSpan.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Tasks.h"

namespace engine {
struct Culture;
struct DateTime;
class GameObject;
struct Sprite;
class Texture2D;
class ParamObject;
class Text;
}  // namespace engine

class C_Util {
public:
    enum class E_WaitTime { WEEK = 0, DAY = 1, HOUR = 2, MINUTE = 3, SECOND = 4 };
    enum class hashType { Hero = 0, Item = 1, Gem = 2 };

    // [Numbers]
    /// Below 1000 the plain digits; else an integer part 1-999, two truncated decimals when
    /// they are not below .01, and K, M, B, T, Q or Q+: 1010 -> "1.01K", 1009 -> "1K".
    static std::string formatMoneyByText(std::int64_t amount);
    /// From 10000 on, "." between groups of three digits: 12345 -> "12.345"; below that and
    /// for negatives the plain text.
    static std::string formatNumberDot(double number);
    /// The number in a dot-grouped text; nullopt (logged) when the rest is not a 32-bit integer.
    static std::optional<std::int32_t> reverseNumberDot(std::string_view text);

    /// The localised name of a money type (its C_Enum::MoneyType name as the term); empty text
    /// for a type that has no name.
    static std::string GetNameMoneyByType(std::int32_t type);

    // [Durations]
    /// The two largest units: "1d 5h", "3h 20m", "45m ", "59s"; long labels "1Days 5Hours".
    static std::string TextTime(TimeSpan duration, bool shortLabels);
    /// Hours of the day, minutes and seconds, two digits each: "05:07:30"; days are dropped.
    static std::string ConvertTimeSpanToClock(TimeSpan duration);
    static E_WaitTime getWaitTime(TimeSpan duration);

    // [Dates]
    /// Year 1, January 1, 00:00:00 plus the seconds, written with the pattern.
    static std::string TimeStampRange(double seconds, std::string_view pattern);
    static std::string ConvertFromTimestamp(double unixTime, std::string_view pattern);
    static std::string ConvertFromTimestampLocal(double unixTime, std::string_view pattern);
    /// English text of the time from the moment until now: "a minute ago", "2 months ago".
    static std::string CaculateRelativeTime(double unixTime);
    /// From now until the moment; negative once it has passed.
    static TimeSpan ConvertTimeRemanning(std::int32_t unixTime);
    /// Seconds from now until the next midnight UTC, in (0, 86400].
    static double getTimeNewDayUTC();
    static TimeSpan getTimeSpanFrom1970();
    /// From 1970-01-01 UTC to the moment's UTC form (local and unspecified fields are taken
    /// back by the local offset).
    static TimeSpan ConvertToUnixTimestamp(const engine::DateTime& dateTime);
    /// The specific culture of the system language ("English" -> en-US); the invariant
    /// culture (logged) when the language has none.
    static engine::Culture GetCurrentCultureInfo();
    /// Test-build log of the duration in total days, hours, minutes and seconds; returns "".
    static std::string TimeDemo(double seconds);

    // [Count-up]
    /// Writes formatMoneyByText of the value going linearly from start to end over the
    /// duration (game time), once a frame, and end once the duration is over or the token is
    /// cancelled. The first value is written before this returns.
    static void numTextEffect(engine::ObjRef<engine::Text> text, float start, float end,
                              float duration, engine::CancelToken token = {});

    /// Fills each "[" + one digit or "." + "]" placeholder (one or more leading "["), in the
    /// order found, with the value of the same position. Placeholders without a value stay.
    static std::string ReplaceTempText(std::string_view text,
                                       const std::vector<std::string>& values);

    // [Cipher] AES-128 ECB with PKCS#7 and Base64, keyed by the "crypt_key" build setting of
    // config/cipher.json (16 characters). The login API reads this exact form.
    /// Empty when the key setting is unusable (logged, without the key).
    static std::string CryptAES(std::string_view text);
    /// nullopt (logged) for text that is not Base64 or whose cipher text does not decrypt.
    static std::optional<std::string> DecryptAES(std::string_view base64);

    // [Device]
    /// The phone's secure device id through MD5: 32 lower-case hexadecimal digits, the same at
    /// every call on one device.
    static std::string GetDeviceID();
    /// Letters and digits drawn uniformly from the 62; empty for a length of 0 or less.
    static std::string RandomString(int length);
    /// The platform code of the login and push requests: 0 here (Android's).
    static int GetOS();
    /// Restarts the app through the platform; logs when that is impossible.
    static void RestartApp();
    /// Writes only in test builds (ServersManager exists with isTest): type 0 info, 1 warning,
    /// 2 error; any other type writes nothing.
    static void DebugLog(std::string_view text, int type);
    /// The object's JSON text through DebugLog, as Extensions::getDumpObject.
    static void getDumpObject(const engine::ParamObject& object);
    /// Logs through DebugLog which of two dotted versions is greater.
    static void VersionCompareHandle(std::string_view version1, std::string_view version2);
    /// "CLIENT" + kind name + 40 hex digits of SHA-256 over the UTC time in ticks.
    static std::string HashGenerator(hashType type);
    /// Whole-text checks: digits and spaces; letters and digits; a mail address. Each logs
    /// "regex good" or "regex fail" through DebugLog.
    static bool validateNumber(std::string_view text);
    static bool validateNonSpecialChars(std::string_view text);
    static bool validateEmail(std::string_view text);
    static std::int32_t Equips_Power(std::int32_t hp, std::int32_t strength,
                                     std::int32_t intelligence, std::int32_t armor,
                                     std::int32_t magicResistance, std::int32_t dexterity,
                                     std::int32_t agility, std::int32_t elusiveness,
                                     std::int32_t armorPenetration, std::int32_t magicPenetration,
                                     std::int32_t critBonus, std::int32_t crit,
                                     std::int32_t tenacity);

    // [Views]
    /// Sets every object that still exists active or inactive.
    static void ActiveGO(bool active, std::span<const engine::ObjRef<engine::GameObject>> objects);
    /// b when t is above 0.9999, else a + (b - a) * t; t is not clamped.
    static float FloatLerp(float a, float b, float t);
    /// The sprite's texture itself when the sprite is as wide as it; else a new texture of the
    /// sprite's size holding the pixels of its rectangle. Null (logged) without a texture.
    static std::shared_ptr<const engine::Texture2D> textureFromSprite(const engine::Sprite& sprite);
};
