#pragma once
// One day of the guild log dialog: a date ("dd - MM", UTC, from the first entry) and one
// ItemGuildLog line an entry, in the given order.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_LogGuild.h"

namespace engine {
class Template;
class Text;
}  // namespace engine

class LogGuildOfDay : public engine::Behaviour {
public:
    const engine::Template* itemLog = nullptr;
    engine::ObjRef<engine::GameObject> nodeContent;
    engine::ObjRef<engine::Text> dateLog;

    /// Replaces the lines; a day without entries makes none and keeps the date.
    void SetData(const std::vector<M_LogGuild>& entries);
    void ShowDate(std::int64_t unixTime);
};
