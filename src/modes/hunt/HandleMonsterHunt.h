#pragma once
// Replies of the extension "hunt": the hunt (32002) and the hunt fight (32004). Each hides
// the spinner, logs the reply and reads its short "ec"; a non-zero code is logged with its
// text and shown as an error notice, and a refused fight also closes the versus intro (no
// energy is taken then). Main thread only.

namespace engine {
class ParamObject;
}

class HandleMonsterHunt {
public:
    static void registerHandler();
    static void onMessage(const engine::ParamObject& params);

    /// 32002: fills the hunt screen when it exists.
    static void handleGetHuntInfo(const engine::ParamObject& params);
    /// 32004: on success spends the hunt's energy.
    static void handleHunt(const engine::ParamObject& params);
};
