#pragma once
// The keep-alive ping: "zone" {"cmdid": 4005} straight on the main client whenever it is
// connected, also before the login has succeeded. It bypasses SendExtention on purpose: it
// never hides overlays or opens the no-network dialog, and no reply to it is read.

namespace engine {
class GameClient;
}

class ZoneSendUtil {
public:
    /// The main client as looked up at the last ping; null when there was none.
    static engine::GameClient* gameConn;

    /// Sends the ping when the main client exists and is connected; otherwise nothing.
    static void PingSendUtil();
};
