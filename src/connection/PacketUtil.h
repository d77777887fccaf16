#pragma once
// Replies parked for a screen that is not loaded yet, taken by command number when the
// screen opens. The list lives for the process: nothing clears it at login or on a lost
// connection, so a reply parked before a reconnect can still be taken afterwards.
// Main thread only (reply handlers and screens being enabled).

#include <cstdint>
#include <vector>

#include "platform/net/ParamObject.h"

class PacketUtil {
public:
    /// Appends a copy of the reply.
    static void pushPacket(const engine::ParamObject& packet);
    /// The first parked reply with this "cmdid", or null; it stays parked. Valid until the
    /// list next changes.
    static const engine::ParamObject* getPacket(std::int32_t cmdid);
    /// Removes every parked reply with this "cmdid"; the others keep their order.
    static void removePacket(std::int32_t cmdid);
    static void removeAllPacket();
    static std::size_t count();

private:
    static std::vector<engine::ParamObject>& m_arrayPacket();
};
