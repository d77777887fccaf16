#pragma once
// What a fighter template sets on its skill script: its kind, its overrides of the float
// defaults and base times, its effect and bullet templates, its muzzles (child objects by
// name), its offsets and its lists, all by field name.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"

struct ScriptSettings {
    std::string kind;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> objects;
    std::map<std::string, std::string, std::less<>> muzzles;  // field -> child object name
    std::map<std::string, engine::Vec3, std::less<>> vectors;
    std::map<std::string, std::vector<float>, std::less<>> floatLists;
    std::map<std::string, std::vector<std::string>, std::less<>> muzzleLists;
    std::map<std::string, std::vector<std::string>, std::less<>> objectLists;

    /// Reads a template's settings text (a JSON object); malformed parts are logged and left
    /// out.
    static ScriptSettings read(std::string_view text, std::string_view source);
    /// Reads a table of settings, {"kinds": [settings, ...]}; an entry without a kind is
    /// logged and left out.
    static std::vector<ScriptSettings> readTable(std::string_view text, std::string_view source);
};
