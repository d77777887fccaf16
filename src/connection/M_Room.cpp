#include "connection/M_Room.h"

void M_Room::setDefault() {
    m_isInRoom = false;
    m_sfsRoom.reset();
    m_roomType = -1;
    m_roomNameCurrent.clear();
    m_roomName.clear();
}
