/*
 * Keeps the parked replies in one process-wide vector, searched in order of arrival by command
 * number.
 */
#include "connection/PacketUtil.h"

#include <algorithm>

#include "connection/CmdDefine.h"

namespace {

bool hasCommand(const engine::ParamObject& packet, std::int32_t cmdid) {
    return packet.tryGetInt(CmdDefine::CMDID) == cmdid;
}

}  // namespace

std::vector<engine::ParamObject>& PacketUtil::m_arrayPacket() {
    // Built on the first call, so other static objects may use the list during start-up.
    static std::vector<engine::ParamObject> packets;
    return packets;
}

void PacketUtil::pushPacket(const engine::ParamObject& packet) {
    m_arrayPacket().push_back(packet);
}

const engine::ParamObject* PacketUtil::getPacket(std::int32_t cmdid) {
    auto& packets = m_arrayPacket();
    const auto found = std::find_if(packets.begin(), packets.end(), [cmdid](const auto& packet) {
        return hasCommand(packet, cmdid);
    });
    // Points into the vector: a later push may move the elements, so finish with the reply before
    // parking another.
    return found == packets.end() ? nullptr : &*found;
}

void PacketUtil::removePacket(std::int32_t cmdid) {
    std::erase_if(m_arrayPacket(),
                  [cmdid](const auto& packet) { return hasCommand(packet, cmdid); });
}

void PacketUtil::removeAllPacket() {
    m_arrayPacket() = {};
}

std::size_t PacketUtil::count() {
    return m_arrayPacket().size();
}
