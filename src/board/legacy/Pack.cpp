/*
 * Turns the server's message into packs of gems from the outside in: the message gives packs, a
 * pack gives groups, a group gives gems. Each level checks its own entries and skips a bad one
 * with a log line, so one broken entry does not cost the rest of the answer. Order is kept, but
 * entries after a skipped one move up a place.
 */
#include "board/legacy/Pack.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

namespace PuzzleGamePlay {

namespace {

std::optional<M_Dot> dotOf(const engine::ParamArray& list, std::size_t index) {
    const engine::ParamObject* entry = list.tryGetObject(index);
    const auto x = entry ? entry->tryGetInt("x") : std::nullopt;
    const auto y = entry ? entry->tryGetInt("y") : std::nullopt;
    const auto type = entry ? entry->tryGetInt("type") : std::nullopt;
    // Tests that each value is present, not that it is nonzero: a gem {0, 0, 0} passes. A null
    // entry leaves all three empty and fails here too.
    if (!x || !y || !type) {
        engine::log::error("older board: gem ", index, " is not {x, y, type}: left out");
        return std::nullopt;
    }
    return M_Dot{.x = *x, .y = *y, .type = *type};
}

std::vector<M_Dot> dotsOf(const engine::ParamArray* list) {
    std::vector<M_Dot> dots;
    if (!list) return dots;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (const std::optional<M_Dot> dot = dotOf(*list, i)) dots.push_back(*dot);
    }
    return dots;
}

std::vector<std::vector<M_Dot>> groupsOf(const engine::ParamObject& pack, const char* key) {
    std::vector<std::vector<M_Dot>> groups;
    const engine::ParamArray* list = pack.tryGetArray(key);
    if (!list) return groups;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamArray* group = list->tryGetArray(i);
        if (!group) {
            engine::log::error("older board: \"", key, "\" group ", i, " is no list: left out");
            continue;
        }
        // A group whose gems were all left out is still added, as an empty list.
        groups.push_back(dotsOf(group));
    }
    return groups;
}

}  // namespace

RootObject RootObject::fromParams(const engine::ParamObject& message) {
    RootObject root;
    const engine::ParamArray* packs = message.tryGetArray("pack");
    if (!packs) return root;
    for (std::size_t i = 0; i < packs->size(); ++i) {
        const engine::ParamObject* pack = packs->tryGetObject(i);
        if (!pack) {
            engine::log::error("older board: pack ", i, " is no object: left out");
            continue;
        }
        // A pack object without lists still counts as a pack, with three empty members.
        root.pack.push_back({.combo = groupsOf(*pack, "combo"),
                             .fill = groupsOf(*pack, "fill"),
                             .special = dotsOf(pack->tryGetArray("special"))});
    }
    return root;
}

}  // namespace PuzzleGamePlay
