/*
 * Turns JSON text into ScriptSettings, either one object or a table of them. Both entry points
 * parse the text, check its outer shape and pass an object to fromJson, which fills the maps
 * through readEach with a converter for the value type. A converter returns nullopt for a value of
 * the wrong shape, so a bad member costs that member while its neighbours are kept.
 */
#include "battle/animations/ScriptSettings.h"

#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"

namespace {

using engine::JsonValue;

// A section the template leaves out is normal: the map stays empty and nothing is logged, so
// errors point at values that are present but wrong.
template <class Read, class Map>
void readEach(const JsonValue& root, std::string_view key, std::string_view source, Map& out,
              Read read) {
    const JsonValue* section = root.member(key);
    if (!section) return;
    for (const engine::JsonMember& member : section->members()) {
        if (auto value = read(member.value))
            out[member.name] = std::move(*value);
        else
            engine::log::error("fighter template ", source, ": ", key, ".", member.name,
                               " is malformed and left out");
    }
}

std::optional<float> asFloat(const JsonValue& value) {
    const auto real = value.asReal();
    return real ? std::optional<float>(static_cast<float>(*real)) : std::nullopt;
}

std::optional<std::string> asText(const JsonValue& value) {
    const auto text = value.asString();
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

std::optional<engine::Vec3> asVector(const JsonValue& value) {
    const auto parts = value.elements();
    // Exactly three numbers make a vector; [1, 2] is refused instead of being filled up with a
    // zero.
    if (parts.size() != 3) return std::nullopt;
    const auto x = asFloat(parts[0]), y = asFloat(parts[1]), z = asFloat(parts[2]);
    if (!x || !y || !z) return std::nullopt;
    return engine::Vec3{*x, *y, *z};
}

template <class T, class Read>
std::optional<std::vector<T>> asList(const JsonValue& value, Read read) {
    // An empty array passes and gives an empty list, while a value that is not an array is
    // malformed.
    if (value.type() != JsonValue::Type::Array) return std::nullopt;
    std::vector<T> out;
    for (const JsonValue& element : value.elements()) {
        auto one = read(element);
        // One bad element refuses the whole list, because lists are used by position: dropping the
        // middle of [0.1, "x", 0.3] would move 0.3 from index 2 to index 1.
        if (!one) return std::nullopt;
        out.push_back(std::move(*one));
    }
    return out;
}

ScriptSettings fromJson(const JsonValue& root, std::string_view source) {
    ScriptSettings settings;
    // Without a text kind the field stays empty; readTable then drops the entry, but read() still
    // returns it.
    if (const JsonValue* kind = root.member("kind"); kind && kind->asString())
        settings.kind = std::string(*kind->asString());
    readEach(root, "floats", source, settings.floats, asFloat);
    readEach(root, "objects", source, settings.objects, asText);
    readEach(root, "muzzles", source, settings.muzzles, asText);
    readEach(root, "vectors", source, settings.vectors, asVector);
    readEach(root, "floatLists", source, settings.floatLists,
             [](const JsonValue& v) { return asList<float>(v, asFloat); });
    readEach(root, "muzzleLists", source, settings.muzzleLists,
             [](const JsonValue& v) { return asList<std::string>(v, asText); });
    readEach(root, "objectLists", source, settings.objectLists,
             [](const JsonValue& v) { return asList<std::string>(v, asText); });
    return settings;
}

}  // namespace

ScriptSettings ScriptSettings::read(std::string_view text, std::string_view source) {
    std::string error;
    const auto root = engine::parseJson(text, &error);
    if (!root || root->type() != JsonValue::Type::Object) {
        engine::log::error("fighter template ", source, ": settings are not a JSON object ", error);
        return {};
    }
    return fromJson(*root, source);
}

std::vector<ScriptSettings> ScriptSettings::readTable(std::string_view text,
                                                      std::string_view source) {
    std::vector<ScriptSettings> table;
    std::string error;
    const auto root = engine::parseJson(text, &error);
    const JsonValue* kinds = root ? root->member("kinds") : nullptr;
    // One test covers text that does not parse, a missing list and a "kinds" of another type;
    // error holds the parser's message in the first case.
    if (!kinds || kinds->type() != JsonValue::Type::Array) {
        engine::log::error("fighter templates ", source, ": no \"kinds\" list ", error);
        return table;
    }
    for (const JsonValue& entry : kinds->elements()) {
        if (entry.type() != JsonValue::Type::Object) {
            engine::log::error("fighter templates ", source, ": an entry is not an object");
            continue;
        }
        ScriptSettings settings = fromJson(entry, source);
        if (settings.kind.empty())
            engine::log::error("fighter templates ", source, ": an entry has no kind");
        else
            table.push_back(std::move(settings));
    }
    return table;
}
