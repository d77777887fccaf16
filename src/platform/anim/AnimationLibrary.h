#pragma once
// The animation timing data of content/Animations: every *.json file there may hold
//   "clips":       [{"name", "length" (s), "loop", "events": [key...]}]
//   "controllers": [{"name", "defaultState", "parameters": [{"name", "type": "trigger" | "bool" |
//                    "int" | "float", "default"}], "states": [{"name", "clip", "speed"}],
//                    "transitions": [{"from": state or "any", "to", "conditions": [{"parameter",
//                    "mode": "if" | "ifnot" | "greater" | "less" | "equals" | "notequal",
//                    "threshold"}], "exitTime", "canTransitionToSelf"}]}]
//   "skeletons":   [{"name", "animations": [{"name", "duration" (s), "events": [key...]}]}]
// where a key is {"time" (s), "function" (clip events) or "name" (skeleton events), "string",
// "float", "int", "audio", "volume"}; every field but the names is optional.
// Bad entries are logged and skipped (a duplicate name keeps the first); bad numbers become
// safe values; a clip that a state names but no file defines is logged and has length 0.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonModel.h"

namespace engine {

class AnimationLibrary {
public:
    struct Source {
        std::string name;  // for log lines
        std::string json;
    };

    /// Reads every *.json of the folder, in name order. False when anything was bad.
    bool loadFolder(const std::filesystem::path& folder);
    /// Adds the data of these texts; clips of any of them serve the controllers of all.
    bool load(const std::vector<Source>& sources);

    const AnimationClipDef* findClip(std::string_view name) const;
    /// The clip, or (logged) an empty zero-length one of that name.
    AnimationClipDef clip(std::string_view name) const;
    /// The clips of a clip player, each by clip() rules.
    std::vector<AnimationClipDef> clips(const std::vector<std::string>& names) const;
    /// nullptr (logged) when unknown.
    std::shared_ptr<const AnimatorControllerDef> controller(std::string_view name) const;
    std::shared_ptr<const SkeletonDataDef> skeleton(std::string_view name) const;

private:
    std::map<std::string, AnimationClipDef, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorControllerDef>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const SkeletonDataDef>, std::less<>> skeletons_;
};

}  // namespace engine
