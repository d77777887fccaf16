#include "devserver/Scenario.h"

#include "platform/net/ParamObject.h"

#include <simdjson.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace devserver {
namespace {

namespace od = simdjson::ondemand;

// A scenario mistake: what is wrong and where, reported once at the boundary.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string objectText(od::value value, std::string_view where) {
    od::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) {
        throw ScenarioError(std::string(where) + " is not an object");
    }
    std::string_view raw;
    if (object.raw_json().get(raw) != simdjson::SUCCESS) {
        throw ScenarioError(std::string(where) + " is not valid JSON");
    }
    // Checked here, so a scenario mistake shows at load time and not at the first request.
    std::string why;
    if (!engine::ParamObject::fromAnnotatedJson(raw, &why)) {
        throw ScenarioError(std::string(where) + ": " + why);
    }
    return std::string(raw);
}

std::string textOf(od::value value, std::string_view where) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS) {
        throw ScenarioError(std::string(where) + " is not a string");
    }
    return std::string(text);
}

std::int32_t intOf(od::value value, std::string_view where) {
    std::int64_t number = 0;
    if (value.get_int64().get(number) != simdjson::SUCCESS ||
        number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        throw ScenarioError(std::string(where) + " is not a 32-bit integer");
    }
    return static_cast<std::int32_t>(number);
}

std::filesystem::path folderOf(od::value value, const std::filesystem::path& baseDir,
                               std::string_view where) {
    const std::filesystem::path folder = textOf(value, where);
    return folder.is_absolute() ? folder : baseDir / folder;
}

template <class OnField>
void forEachField(od::value value, std::string_view where, OnField onField) {
    od::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) {
        throw ScenarioError(std::string(where) + " is not an object");
    }
    for (auto field : object) {
        std::string_view key;
        if (field.unescaped_key().get(key) != simdjson::SUCCESS) {
            throw ScenarioError(std::string(where) + " has a bad key");
        }
        onField(std::string(key), field.value());
    }
}

template <class OnElement>
void forEachElement(od::value value, std::string_view where, OnElement onElement) {
    od::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS) {
        throw ScenarioError(std::string(where) + " is not an array");
    }
    std::size_t index = 0;
    for (auto element : array) {
        od::value item;
        if (element.get(item) != simdjson::SUCCESS) {
            throw ScenarioError(std::string(where) + " is not valid JSON");
        }
        onElement(item, std::string(where) + "[" + std::to_string(index++) + "]");
    }
}

[[noreturn]] void unknownKey(std::string_view where, std::string_view key) {
    throw ScenarioError(std::string(where) + " has an unknown key \"" + std::string(key) + "\"");
}

ScriptedPush readPush(od::value value, const std::string& where) {
    ScriptedPush push;
    bool hasParams = false;
    forEachField(value, where, [&](const std::string& key, od::value field) {
        if (key == "extension")
            push.extension = textOf(field, where + ".extension");
        else if (key == "params") {
            push.paramsJson = objectText(field, where + ".params");
            hasParams = true;
        } else {
            unknownKey(where, key);
        }
    });
    if (push.extension.empty()) throw ScenarioError(where + " has no extension");
    if (!hasParams) throw ScenarioError(where + " has no params");
    return push;
}

std::vector<ScriptedPush> readPushes(od::value value, const std::string& where) {
    std::vector<ScriptedPush> pushes;
    forEachElement(value, where, [&](od::value item, const std::string& itemWhere) {
        pushes.push_back(readPush(item, itemWhere));
    });
    return pushes;
}

ScriptedRoom readRoom(od::value value, const std::string& where) {
    ScriptedRoom room;
    bool hasId = false;
    forEachField(value, where, [&](const std::string& key, od::value field) {
        if (key == "id") {
            room.id = intOf(field, where + ".id");
            hasId = true;
        } else if (key == "name") {
            room.name = textOf(field, where + ".name");
        } else if (key == "group") {
            room.group = textOf(field, where + ".group");
        } else if (key == "variables") {
            room.variablesJson = objectText(field, where + ".variables");
        } else {
            unknownKey(where, key);
        }
    });
    if (!hasId) throw ScenarioError(where + " has no id");
    return room;
}

std::vector<ScriptedRoom> readRooms(od::value value, const std::string& where) {
    std::vector<ScriptedRoom> rooms;
    forEachElement(value, where, [&](od::value item, const std::string& itemWhere) {
        rooms.push_back(readRoom(item, itemWhere));
    });
    return rooms;
}

std::vector<Amount> readCredits(od::value value, const std::string& where) {
    std::vector<Amount> credits;
    forEachElement(value, where, [&](od::value item, const std::string& itemWhere) {
        Amount credit;
        bool hasAmount = false;
        forEachField(item, itemWhere, [&](const std::string& key, od::value field) {
            if (key == "id") {
                credit.id = textOf(field, itemWhere + ".id");
            } else if (key == "amount") {
                credit.amount = intOf(field, itemWhere + ".amount");
                hasAmount = true;
            } else {
                unknownKey(itemWhere, key);
            }
        });
        if (credit.id.empty() || !hasAmount)
            throw ScenarioError(itemWhere + " needs id and amount");
        credits.push_back(std::move(credit));
    });
    return credits;
}

// Reads key into step when it is one of a step's keys; false for any other key.
bool readStepField(const std::string& key, od::value field, const std::string& where,
                   ScriptedStep& step) {
    if (key == "reply")
        step.replyJson = objectText(field, where + ".reply");
    else if (key == "rooms")
        step.rooms = readRooms(field, where + ".rooms");
    else if (key == "pushes")
        step.pushes = readPushes(field, where + ".pushes");
    else if (key == "credit")
        step.credits = readCredits(field, where + ".credit");
    else
        return false;
    return true;
}

ScriptedStep readStep(od::value value, const std::string& where) {
    ScriptedStep step;
    forEachField(value, where, [&](const std::string& key, od::value field) {
        if (!readStepField(key, field, where, step)) unknownKey(where, key);
    });
    return step;
}

// {"extension", "cmdid", and either a step's keys (one step) or "sequence" (steps)}.
void readReplyEntry(od::value value, const std::string& where, Scenario& scenario) {
    std::string extension;
    std::optional<std::int32_t> cmdid;
    ScriptedStep single;
    bool hasSingle = false;
    std::vector<ScriptedStep> sequence;
    bool hasSequence = false;
    forEachField(value, where, [&](const std::string& key, od::value field) {
        if (key == "extension") {
            extension = textOf(field, where + ".extension");
        } else if (key == "cmdid") {
            cmdid = intOf(field, where + ".cmdid");
        } else if (readStepField(key, field, where, single)) {
            hasSingle = true;
        } else if (key == "sequence") {
            forEachElement(field, where + ".sequence", [&](od::value item, const std::string& at) {
                sequence.push_back(readStep(item, at));
            });
            hasSequence = true;
        } else {
            unknownKey(where, key);
        }
    });
    if (extension.empty()) throw ScenarioError(where + " has no extension");
    if (!cmdid) throw ScenarioError(where + " has no cmdid");
    if (hasSingle == hasSequence) {
        throw ScenarioError(
            where + " needs either reply, rooms and pushes or a sequence, not both or neither");
    }
    if (hasSequence && sequence.empty()) throw ScenarioError(where + ".sequence is empty");
    ReplyScript script;
    script.steps = hasSequence ? std::move(sequence) : std::vector<ScriptedStep>{std::move(single)};
    if (!scenario.replies.emplace(CommandKey{extension, *cmdid}, std::move(script)).second) {
        throw ScenarioError(where + " repeats " + extension + " " + std::to_string(*cmdid));
    }
}

ChatMessage readChatMessage(od::value value, const std::string& where) {
    ChatMessage message;
    bool hasText = false;
    forEachField(value, where, [&](const std::string& key, od::value field) {
        if (key == "from") {
            message.fromJson = objectText(field, where + ".from");
        } else if (key == "type") {
            message.kind = intOf(field, where + ".type");
        } else if (key == "to") {
            message.to = intOf(field, where + ".to");
        } else if (key == "mess") {
            message.text = textOf(field, where + ".mess");
            hasText = true;
        } else if (key == "ago") {
            message.secondsAgo = intOf(field, where + ".ago");
        } else {
            unknownKey(where, key);
        }
    });
    if (!hasText) throw ScenarioError(where + " has no mess");
    if (message.kind < 0 || message.kind > 3) throw ScenarioError(where + ".type is not 0 to 3");
    if (message.secondsAgo < 0) throw ScenarioError(where + ".ago is negative");
    return message;
}

LoginApiScript readLoginApi(od::value value, const std::string& where) {
    LoginApiScript login;
    forEachField(value, where, [&](const std::string& key, od::value field) {
        if (key == "loginKey")
            login.loginKey = textOf(field, where + ".loginKey");
        else if (key == "ec")
            login.errorCode = intOf(field, where + ".ec");
        else
            unknownKey(where, key);
    });
    return login;
}

constexpr int kMaxIncludeDepth = 4;

std::optional<Scenario> loadScenario(const std::filesystem::path& file, int depth,
                                     std::string* error);

// An included scenario lends what the including one lacks: the answers to commands it does
// not script, and its folders and chat messages when it has none. The includer's player
// record stays.
void include(const std::filesystem::path& file, int depth, Scenario& scenario) {
    if (depth >= kMaxIncludeDepth)
        throw ScenarioError("include " + file.filename().string() + " is nested too deep");
    std::string why;
    auto included = loadScenario(file, depth + 1, &why);
    if (!included) throw ScenarioError("include " + file.filename().string() + ": " + why);
    for (auto& [key, script] : included->replies)
        scenario.replies.try_emplace(key, std::move(script));
    if (scenario.contentDir.empty()) scenario.contentDir = included->contentDir;
    if (scenario.battleDir.empty()) scenario.battleDir = included->battleDir;
    if (scenario.chat.empty()) scenario.chat = included->chat;
}

void readTopLevel(od::document& document, const std::filesystem::path& baseDir, int depth,
                  Scenario& scenario) {
    std::vector<std::filesystem::path> includes;
    od::object root;
    if (document.get_object().get(root) != simdjson::SUCCESS) {
        throw ScenarioError("the scenario is not a JSON object");
    }
    for (auto field : root) {
        std::string_view rawKey;
        if (field.unescaped_key().get(rawKey) != simdjson::SUCCESS) {
            throw ScenarioError("the scenario has a bad key");
        }
        const std::string key(rawKey);
        od::value value = field.value();
        if (key == "zone")
            scenario.zone = textOf(value, "zone");
        else if (key == "loginApi")
            scenario.loginApi = readLoginApi(value, "loginApi");
        else if (key == "player")
            scenario.playerJson = objectText(value, "player");
        else if (key == "contentDir")
            scenario.contentDir = folderOf(value, baseDir, "contentDir");
        else if (key == "battleDir")
            scenario.battleDir = folderOf(value, baseDir, "battleDir");
        else if (key == "replies") {
            forEachElement(value, "replies", [&](od::value item, const std::string& where) {
                readReplyEntry(item, where, scenario);
            });
        } else if (key == "include") {
            forEachElement(value, "include", [&](od::value item, const std::string& where) {
                includes.push_back(folderOf(item, baseDir, where));
            });
        } else if (key == "fights") {
            const std::string mode = textOf(value, "fights");
            if (mode != "resolved" && mode != "scripted")
                throw ScenarioError("fights is neither \"resolved\" nor \"scripted\"");
            scenario.resolvedFights = mode == "resolved";
        } else if (key == "fightEnd") {
            scenario.fightEndJson = objectText(value, "fightEnd");
        } else if (key == "chat") {
            forEachElement(value, "chat", [&](od::value item, const std::string& where) {
                scenario.chat.push_back(readChatMessage(item, where));
            });
        } else if (key == "state") {
            std::string why;
            scenario.state = PlayerState::fromJson(objectText(value, "state"), baseDir, &why);
            if (!scenario.state) throw ScenarioError(why);
        } else {
            unknownKey("the scenario", key);
        }
    }
    // After the own replies, so the includer's answers win.
    for (const auto& file : includes) include(file, depth, scenario);
}

std::optional<Scenario> parseScenarioAt(std::string_view text, const std::filesystem::path& baseDir,
                                        int depth, std::string* error) {
    const simdjson::padded_string padded(text);
    // The reader below is lazy; validating the whole text first also refuses trailing text.
    simdjson::dom::parser validator;
    if (const auto invalid = validator.parse(padded).error()) {
        if (error)
            *error =
                std::string("the scenario is not valid JSON: ") + simdjson::error_message(invalid);
        return std::nullopt;
    }
    od::parser parser;
    od::document document;
    Scenario scenario;
    try {
        if (parser.iterate(padded).get(document) != simdjson::SUCCESS) {
            throw ScenarioError("the scenario is not valid JSON");
        }
        readTopLevel(document, baseDir, depth, scenario);
    } catch (const ScenarioError& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    } catch (const simdjson::simdjson_error& failure) {
        if (error) *error = std::string("the scenario is not valid JSON: ") + failure.what();
        return std::nullopt;
    }
    return scenario;
}

std::optional<Scenario> loadScenario(const std::filesystem::path& file, int depth,
                                     std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto scenario = parseScenarioAt(text.str(), file.parent_path(), depth, &why);
    if (!scenario && error) *error = file.filename().string() + ": " + why;
    return scenario;
}

}  // namespace

std::optional<Scenario> parseScenario(std::string_view text, const std::filesystem::path& baseDir,
                                      std::string* error) {
    return parseScenarioAt(text, baseDir, 0, error);
}

std::optional<Scenario> loadScenarioFile(const std::filesystem::path& file, std::string* error) {
    return loadScenario(file, 0, error);
}

}  // namespace devserver
