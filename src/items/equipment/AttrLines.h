#pragma once
// The attribute lines of a worn or previewed item: one line per attribute of the item at
// its level with the socketed gem's value of the same id added, then, in yellow with a plus
// sign, each gem attribute the item lacks. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
}

namespace attr_lines {

/// The texts of the lines, in table order.
std::vector<std::string> texts(const M_ItemCache& item, const M_GemCache* gem);

/// "label : <color=#FFFF00>+value</color>" of a gem's own attribute.
std::string gemLine(std::int32_t id, float value);

/// The lines under `node` rebuilt from the template `prefab` (ItemAttribute rows).
void show(const engine::ObjRef<engine::GameObject>& node, const std::string& prefab,
          const std::vector<std::string>& lines);

/// Every line under `node` removed.
void clear(const engine::ObjRef<engine::GameObject>& node);

}  // namespace attr_lines
