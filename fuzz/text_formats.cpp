// Feeds arbitrary stamps, numbers and texts (as server replies and other players' names
// arrive) to the placeholder fills, the checks, the date and number texts and the cipher's
// decoder. Nothing may crash or overflow; a fill without values must leave the text as it was,
// and a fill whose values are the placeholders themselves must too.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/C_Util.h"
#include "data/Extensions.h"
#include "data/Placeholders.h"
#include "data/QuickFunction.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    engine::ParamObject cipher;
    cipher.putText("crypt_key", "FuzzCipherKey016");
    engine::config::replaceForTests("cipher", std::move(cipher));
    engine::WallClock::setOverride(1'800'000'000'000'000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double stamp = 0;
    if (size >= sizeof stamp) {
        std::memcpy(&stamp, data, sizeof stamp);
        data += sizeof stamp;
        size -= sizeof stamp;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (C_Util::ReplaceTempText(text, {}) != text) __builtin_trap();
    if (Extensions::ReplaceRegexPattern(text, {}) != text) __builtin_trap();
    if (Extensions::ReplaceRegexPattern(text, Placeholders::findNumberMarks(text)) != text)
        __builtin_trap();
    C_Util::ReplaceTempText(text, {"a", "[0]", "[[1]", ""});

    C_Util::validateEmail(text);
    C_Util::validateNumber(text);
    C_Util::ConvertFromTimestamp(stamp, text.substr(0, 64));
    C_Util::ConvertFromTimestampLocal(stamp, "MM/dd/yyyy hh:mm tt");
    C_Util::TimeStampRange(stamp, "HH:mm:ss");
    C_Util::CaculateRelativeTime(stamp);
    C_Util::formatNumberDot(stamp);
    C_Util::TextTime(TimeSpan::fromSeconds(stamp), true);
    C_Util::ConvertTimeSpanToClock(TimeSpan::fromSeconds(stamp));
    QuickFunction::checkAttribute(static_cast<int>(size % 20), static_cast<float>(stamp));
    std::int64_t amount = 0;
    std::memcpy(&amount, &stamp, sizeof amount);
    C_Util::formatMoneyByText(amount);
    C_Util::reverseNumberDot(text);
    C_Util::DecryptAES(text);
    return 0;
}
