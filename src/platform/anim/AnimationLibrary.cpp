#include "platform/anim/AnimationLibrary.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {
namespace {

using simdjson::dom::array;
using simdjson::dom::element;

// Reads fields of one source, logging each fault with the source name and remembering that
// there was one. Missing optional fields are not faults.
class FieldReader {
public:
    explicit FieldReader(std::string_view source) : source_(source) {}

    template <class... Args>
    void fault(const Args&... what) {
        ok_ = false;
        log::error("animation data ", source_, ": ", what...);
    }
    bool ok() const { return ok_; }

    std::optional<std::string> name(element object, const char* key, std::string_view what) {
        std::string_view text;
        if (object[key].get(text) != simdjson::SUCCESS || text.empty()) {
            fault(what, " without a \"", key, "\" text");
            return std::nullopt;
        }
        return std::string(text);
    }

    std::string text(element object, const char* key) {
        element value;
        if (object[key].get(value) != simdjson::SUCCESS) return {};
        std::string_view text;
        if (value.get(text) != simdjson::SUCCESS) {
            fault("\"", key, "\" is not a text");
            return {};
        }
        return std::string(text);
    }

    // A finite number; `fallback` when absent, and (logged) when malformed or below `minimum`.
    double number(element object, const char* key, double fallback, double minimum = -HUGE_VAL) {
        element value;
        if (object[key].get(value) != simdjson::SUCCESS) return fallback;
        std::optional<double> number;
        switch (value.type()) {
            case simdjson::dom::element_type::INT64:
                number = static_cast<double>(value.get_int64().value_unsafe());
                break;
            case simdjson::dom::element_type::UINT64:
                number = static_cast<double>(value.get_uint64().value_unsafe());
                break;
            case simdjson::dom::element_type::DOUBLE:
                number = value.get_double().value_unsafe();
                break;
            default:
                break;
        }
        if (!number || !std::isfinite(*number) || *number < minimum) {
            fault("\"", key, "\" is not a number of at least ", minimum);
            return fallback;
        }
        return *number;
    }

    bool flag(element object, const char* key, bool fallback) {
        element value;
        if (object[key].get(value) != simdjson::SUCCESS) return fallback;
        bool flag = fallback;
        if (value.get(flag) != simdjson::SUCCESS) fault("\"", key, "\" is not true or false");
        return flag;
    }

    // The objects of an optional array field; other elements are faults.
    std::vector<element> objects(element object, const char* key) {
        std::vector<element> out;
        element value;
        if (object[key].get(value) != simdjson::SUCCESS) return out;
        array items;
        if (value.get(items) != simdjson::SUCCESS) {
            fault("\"", key, "\" is not an array");
            return out;
        }
        for (const element item : items) {
            if (item.is_object()) {
                out.push_back(item);
            } else {
                fault("an entry of \"", key, "\" is not an object");
            }
        }
        return out;
    }

private:
    std::string_view source_;
    bool ok_ = true;
};

std::vector<AnimationEventKey> readEvents(FieldReader& in, element owner, AnimTicks length,
                                          const char* nameKey, std::string_view ownerName) {
    std::vector<AnimationEventKey> events;
    for (const element e : in.objects(owner, "events")) {
        auto name = in.name(e, nameKey, "an event of " + std::string(ownerName));
        if (!name) continue;
        AnimationEventKey key;
        key.functionName = std::move(*name);
        key.time = secondsToTicks(in.number(e, "time", 0.0, 0.0));
        if (key.time > length) {
            in.fault("event ", key.functionName, " of ", ownerName,
                     " lies after the end; moved to the end");
            key.time = length;
        }
        key.stringParameter = in.text(e, "string");
        key.floatParameter = static_cast<float>(in.number(e, "float", 0.0));
        key.intParameter =
            static_cast<int>(std::clamp(in.number(e, "int", 0.0), -2147483648.0, 2147483647.0));
        key.audioPath = in.text(e, "audio");
        key.volume = static_cast<float>(std::min(in.number(e, "volume", 1.0, 0.0), 1.0));
        events.push_back(std::move(key));
    }
    return events;
}

std::optional<AnimationClipDef> readClip(FieldReader& in, element e, const char* lengthKey,
                                         const char* eventNameKey) {
    auto name = in.name(e, "name", "a clip");
    if (!name) return std::nullopt;
    AnimationClipDef clip;
    clip.name = std::move(*name);
    clip.length = secondsToTicks(in.number(e, lengthKey, 0.0, 0.0));
    clip.loop = in.flag(e, "loop", false);
    clip.events = readEvents(in, e, clip.length, eventNameKey, clip.name);
    sortEvents(clip);
    return clip;
}

std::optional<AnimatorParameterType> parameterType(std::string_view type) {
    if (type == "trigger") return AnimatorParameterType::Trigger;
    if (type == "bool") return AnimatorParameterType::Bool;
    if (type == "int") return AnimatorParameterType::Int;
    if (type == "float") return AnimatorParameterType::Float;
    return std::nullopt;
}

std::optional<AnimatorConditionMode> conditionMode(std::string_view mode) {
    if (mode == "if") return AnimatorConditionMode::If;
    if (mode == "ifnot") return AnimatorConditionMode::IfNot;
    if (mode == "greater") return AnimatorConditionMode::Greater;
    if (mode == "less") return AnimatorConditionMode::Less;
    if (mode == "equals") return AnimatorConditionMode::Equals;
    if (mode == "notequal") return AnimatorConditionMode::NotEqual;
    return std::nullopt;
}

std::optional<AnimatorTransitionDef> readTransition(FieldReader& in, element e,
                                                    std::string_view controller) {
    auto from = in.name(e, "from", "a transition of " + std::string(controller));
    auto to = in.name(e, "to", "a transition of " + std::string(controller));
    if (!from || !to) return std::nullopt;
    AnimatorTransitionDef t;
    t.from = *from == "any" ? std::string() : std::move(*from);
    t.to = std::move(*to);
    for (const element c : in.objects(e, "conditions")) {
        auto parameter = in.name(c, "parameter", "a condition");
        const auto mode = conditionMode(in.text(c, "mode"));
        if (!parameter || !mode) {
            in.fault("transition to ", t.to, " of ", controller,
                     " has a bad condition; transition dropped");
            return std::nullopt;
        }
        t.conditions.push_back(
            {std::move(*parameter), *mode, static_cast<float>(in.number(c, "threshold", 0.0))});
    }
    element exitTime;
    if (e["exitTime"].get(exitTime) == simdjson::SUCCESS)
        t.exitTime = in.number(e, "exitTime", 1.0, 0.0);
    t.canTransitionToSelf = in.flag(e, "canTransitionToSelf", false);
    return t;
}

// Controller states name their clips; those are filled in once every source's clips are known.
std::optional<AnimatorControllerDef> readController(FieldReader& in, element e) {
    auto name = in.name(e, "name", "a controller");
    if (!name) return std::nullopt;
    AnimatorControllerDef def;
    def.name = std::move(*name);
    def.defaultState = in.text(e, "defaultState");
    for (const element p : in.objects(e, "parameters")) {
        auto parameter = in.name(p, "name", "a parameter of " + def.name);
        const auto type = parameterType(in.text(p, "type"));
        if (!parameter || !type) {
            in.fault("a parameter of ", def.name, " has no valid name and type");
            continue;
        }
        element value;
        bool flag = false;
        float defaultValue = 0.0f;
        if (p["default"].get(value) == simdjson::SUCCESS && value.get(flag) == simdjson::SUCCESS) {
            defaultValue = flag ? 1.0f : 0.0f;
        } else {
            defaultValue = static_cast<float>(in.number(p, "default", 0.0));
        }
        def.parameters.push_back({std::move(*parameter), *type, defaultValue});
    }
    for (const element s : in.objects(e, "states")) {
        auto stateName = in.name(s, "name", "a state of " + def.name);
        if (!stateName) continue;
        AnimatorStateDef state;
        state.name = std::move(*stateName);
        state.clip.name = in.text(s, "clip");
        state.speed = static_cast<float>(in.number(s, "speed", 1.0, 0.0));
        def.states.push_back(std::move(state));
    }
    for (const element t : in.objects(e, "transitions")) {
        if (auto transition = readTransition(in, t, def.name))
            def.transitions.push_back(std::move(*transition));
    }
    return def;
}

template <class Map, class Value>
void addUnique(FieldReader& in, Map& map, std::string name, Value value, std::string_view kind) {
    if (map.count(name) != 0) {
        in.fault("a second ", kind, " named ", name, " is ignored");
        return;
    }
    map.emplace(std::move(name), std::move(value));
}

}  // namespace

bool AnimationLibrary::loadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error))
            files.push_back(it->path());
    }
    DATA_FAIL_IF(error, false, "animation folder ", folder.string(), ": ", error.message());
    std::sort(files.begin(), files.end());

    bool ok = true;
    std::vector<Source> sources;
    for (const auto& path : files) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (!file) {
            log::error("animation file ", path.string(), " cannot be read");
            ok = false;
            continue;
        }
        sources.push_back({path.filename().string(), text.str()});
    }
    return load(sources) && ok;
}

bool AnimationLibrary::load(const std::vector<Source>& sources) {
    bool ok = true;
    std::vector<AnimatorControllerDef> controllers;
    simdjson::dom::parser parser;
    for (const Source& source : sources) {
        FieldReader in(source.name);
        element root;
        const simdjson::padded_string padded(source.json);
        const auto error = parser.parse(padded).get(root);
        if (error != simdjson::SUCCESS || !root.is_object()) {
            in.fault(error != simdjson::SUCCESS ? simdjson::error_message(error)
                                                : "the document is not an object");
            ok = false;
            continue;
        }
        for (const element e : in.objects(root, "clips")) {
            if (auto clip = readClip(in, e, "length", "function")) {
                std::string name = clip->name;
                addUnique(in, clips_, std::move(name), std::move(*clip), "clip");
            }
        }
        for (const element e : in.objects(root, "skeletons")) {
            auto name = in.name(e, "name", "a skeleton");
            if (!name) continue;
            auto data = std::make_shared<SkeletonDataDef>();
            data->name = *name;
            for (const element a : in.objects(e, "animations")) {
                if (auto animation = readClip(in, a, "duration", "name"))
                    data->animations.push_back(std::move(*animation));
            }
            addUnique(in, skeletons_, std::move(*name),
                      std::shared_ptr<const SkeletonDataDef>(std::move(data)), "skeleton");
        }
        for (const element e : in.objects(root, "controllers")) {
            if (auto controller = readController(in, e))
                controllers.push_back(std::move(*controller));
        }
        ok = ok && in.ok();
    }

    FieldReader resolver("controllers");
    for (AnimatorControllerDef& def : controllers) {
        for (AnimatorStateDef& state : def.states) {
            if (const AnimationClipDef* found = findClip(state.clip.name)) {
                state.clip = *found;
            } else {
                resolver.fault("state ", state.name, " of ", def.name, " plays unknown clip '",
                               state.clip.name, "' (length 0)");
            }
        }
        std::string name = def.name;
        addUnique(resolver, controllers_, std::move(name),
                  std::shared_ptr<const AnimatorControllerDef>(
                      std::make_shared<AnimatorControllerDef>(std::move(def))),
                  "controller");
    }
    return ok && resolver.ok();
}

const AnimationClipDef* AnimationLibrary::findClip(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

AnimationClipDef AnimationLibrary::clip(std::string_view name) const {
    const AnimationClipDef* found = findClip(name);
    DATA_FAIL_IF(!found, (AnimationClipDef{std::string(name), 0, false, {}}), "animation clip ",
                 name, " is missing; using an empty clip");
    return *found;
}

std::vector<AnimationClipDef> AnimationLibrary::clips(const std::vector<std::string>& names) const {
    std::vector<AnimationClipDef> out;
    out.reserve(names.size());
    for (const std::string& name : names) out.push_back(clip(name));
    return out;
}

std::shared_ptr<const AnimatorControllerDef> AnimationLibrary::controller(
    std::string_view name) const {
    const auto it = controllers_.find(name);
    DATA_FAIL_IF(it == controllers_.end(), nullptr, "animator controller ", name, " is missing");
    return it->second;
}

std::shared_ptr<const SkeletonDataDef> AnimationLibrary::skeleton(std::string_view name) const {
    const auto it = skeletons_.find(name);
    DATA_FAIL_IF(it == skeletons_.end(), nullptr, "skeleton ", name, " is missing");
    return it->second;
}

}  // namespace engine
