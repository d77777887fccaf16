#pragma once
// What the local server answers: the player record sent at login, the login API's answer,
// and per extension and command number a reply or a sequence of replies, each optionally
// followed by pushes. Parameter objects are kept as annotated JSON text ("ec:short": 0) and
// turned into wire objects when they are sent. The file format is in docs/devserver.md.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/PlayerState.h"

namespace devserver {

/// A message the server sends without being asked: extension name and parameter object.
struct ScriptedPush {
    std::string extension;
    std::string paramsJson;  // annotated JSON object text
};

/// A room the server puts the user in: a room join event with the room's variables.
struct ScriptedRoom {
    std::int32_t id = 0;
    std::string name;
    std::string group;                 // "chat", "adventure", or a battle room's group
    std::string variablesJson = "{}";  // annotated JSON object text ("type", "name", ...)
};

/// One answer to one request, sent in this order: the reply (none for commands the client
/// expects no reply to), the room joins, the pushes, and the money push of what it credits to
/// the player's state. A scripted battle is a sequence of these steps on the board-result
/// command, each step one turn's packets.
struct ScriptedStep {
    std::optional<std::string> replyJson;  // annotated JSON object text; "cmdid" added if absent
    std::vector<ScriptedRoom> rooms;
    std::vector<ScriptedPush> pushes;
    std::vector<Amount> credits;  // added to the player's state (a scenario without one: none)
};

/// The answers to one (extension, cmdid). Each request takes the next step; once the steps run
/// out the last one answers every later request, so a single reply is a one-step script.
struct ReplyScript {
    std::vector<ScriptedStep> steps;
};

/// The login API's answer: the login key, or an error code ({"ec"}) instead.
struct LoginApiScript {
    std::string loginKey;          // empty: the server makes a random one when it takes the script
    std::optional<int> errorCode;  // 101 = maintenance
};

using CommandKey = std::pair<std::string, std::int32_t>;  // extension name, cmdid

/// A chat message other players wrote before the session began, served by the chat relay.
struct ChatMessage {
    std::string fromJson = "{}";  // the author's player record ("uId", "dName", "aid", ...)
    std::int32_t kind = 0;        // 0 to 2: a public room; 3: private, to `to`
    std::int64_t to = 0;
    std::string text;
    std::int32_t secondsAgo = 0;  // before the server started
};

struct Scenario {
    std::string zone = "Quorlith";
    LoginApiScript loginApi;
    std::string playerJson = "{}";  // the login event's "data", annotated JSON text
    std::map<CommandKey, ReplyScript> replies;
    std::filesystem::path contentDir;  // the content mirror's files; empty = none served
    std::filesystem::path battleDir;   // stored battles, one file per battle id
    /// The server decides fights from the player's moves (ResolvedFight) instead of playing
    /// the fighting commands' scripts.
    bool resolvedFights = false;
    std::string fightEndJson = "{}";  // keys copied into every resolved fight's result
    std::vector<ChatMessage> chat;    // the chat rooms' messages at the start
    /// The player's state the world's answers read and change; none: every answer is scripted.
    std::optional<PlayerState> state;
};

/// Reads a scenario from JSON text. Relative folders and included files are taken relative to
/// baseDir. Returns
/// nullopt and sets error (what and where) on malformed input.
std::optional<Scenario> parseScenario(std::string_view text, const std::filesystem::path& baseDir,
                                      std::string* error);

/// Reads a scenario file; its folders are relative to the file's own folder.
std::optional<Scenario> loadScenarioFile(const std::filesystem::path& file, std::string* error);

}  // namespace devserver
