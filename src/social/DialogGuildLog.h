#pragma once
// The guild log dialog: one LogGuildOfDay block a day list of the log reply, rebuilt on each
// reply.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_LogGuild.h"

namespace engine {
class Template;
}

class DialogGuildLog : public engine::Behaviour {
public:
    const engine::Template* itemLogOfDay = nullptr;
    engine::ObjRef<engine::GameObject> boxContent;
    /// The day lists last shown.
    std::vector<std::vector<M_LogGuild>> listLog;

    void SetData(const RootObjectLog& log);
    void OnClose();
};
