#pragma once
// Requests of the "notify" extension (server-kept red-dot badges).

#include <string>
#include <vector>

class NotiSendUtil {
public:
    static constexpr const char* kExtension = "notify";

    /// 37001: asks the server to clear these badge ids.
    static void RequetsRemoveNotify(std::vector<std::string> ids);
};
