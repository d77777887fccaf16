#pragma once
// One line of the gem works' smart-crafting plan: three gems of a stack and the gem they
// make, each with the number of crafts, and a check mark for whether the line is kept.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "data/M_GemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
}
class GemPrf;

class smartGemPrf : public engine::Behaviour {
public:
    /// The gem works' list of kept lines (stack, crafts, kept).
    static inline std::function<void(const std::shared_ptr<M_GemCache>&, std::int32_t, bool)>
        listSmartChoice;

    engine::ObjRef<GemPrf> gem1;
    engine::ObjRef<GemPrf> gem2;
    engine::ObjRef<GemPrf> gem3;
    engine::ObjRef<GemPrf> gem4;
    engine::ObjRef<engine::GameObject> checkMark;
    bool isChoose = true;
    std::pair<std::shared_ptr<M_GemCache>, std::int32_t> gem;

    void setData(const std::shared_ptr<M_GemCache>& stack, std::int32_t crafts);
    /// Flips the line's choice (the line's button).
    void choose();

    /// The line's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);
};
