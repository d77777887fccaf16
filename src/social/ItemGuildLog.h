#pragma once
// One guild log entry as a line of rich text: the time (UTC "HH:mm:ss MM/dd/yyyy", coloured)
// and the kind's term (kind id + "_desc", for kinds of the log configuration) with its
// placeholders filled by the entry's parameters, which are escaped (they come from players).

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_LogGuild.h"

namespace engine {
class Text;
}

class ItemGuildLog : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> txtLog;

    void SetData(const M_LogGuild& entry);
    /// The same, as the chat panel's one-step fill.
    void _set(const M_LogGuild& entry);
    /// The kind's term: id + "_desc" when the alliance screen's log configuration lists it,
    /// else empty.
    static std::string GetTextLog(const std::string& kindId);
    /// The whole line for an entry.
    static std::string lineOf(const M_LogGuild& entry);
};
