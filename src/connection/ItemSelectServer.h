#pragma once
// A row of the developer server chooser: a server's name and a status colour (green online,
// red offline); tapping it logs in to that server.

#include "connection/M_Server.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ItemSelectServer : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> txtName;
    engine::ObjRef<engine::Image> imgStatus;
    M_Server server;

    void setData(const M_Server& row);
    void onClick();
};
