#pragma once
// The kinds' script rows, read once from the content tables. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/animations/SkillScriptRow.h"

class SkillScriptRows {
public:
    static constexpr const char* kFallbackKind = "T1011";

    /// The row of the kind, or null when no table holds it.
    static std::shared_ptr<const SkillScriptRow> find(std::string_view kind);
    /// Every kind that has a row, in id order.
    static std::vector<std::string> kinds();
    /// Adds (or replaces) a row; tests add their own.
    static void add(SkillScriptRow row);
    /// Forgets every row; the tables are read again on the next find.
    static void reset();
};
