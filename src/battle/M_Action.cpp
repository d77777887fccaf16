#include "battle/M_Action.h"

#include "battle/PlayGame.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"

namespace {

bool knownAction(std::int32_t id) {
    return id >= static_cast<std::int32_t>(idAction::SKILLING) &&
           id <= static_cast<std::int32_t>(idAction::ARMOR_CHANGE) && id != 5;
}

}  // namespace

ActionPtr M_Action::ReadActionObj(const engine::ParamObject& node) {
    return readNode(node, 1);
}

ActionList M_Action::ReadActionList(const engine::ParamArray& nodes) {
    ActionList list;
    list.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (ActionPtr node = ReadActionObj(nodes.getObject(i))) list.push_back(std::move(node));
    }
    return list;
}

ActionPtr M_Action::readNode(const engine::ParamObject& node, std::size_t depth) {
    if (PlayGame::instance) ++PlayGame::instance->sumPlay;
    const std::int32_t id = node.getInt("id");
    if (!knownAction(id)) {
        // Nothing could play it, and a list waiting on it would never end.
        engine::log::error("action id ", id, " of ", engine::log::outside(node.getText("actor")),
                           " is unknown: skipped with its children");
        return nullptr;
    }
    auto action = std::make_shared<M_Action>(node.getText("actor"), static_cast<idAction>(id),
                                             node.getArray("props"));
    if (const engine::ParamArray* children = node.tryGetArray("actions")) {
        if (depth < kMaxDepth) {
            action->actions = readList(*children, depth + 1);
        } else if (!children->empty()) {
            engine::log::error("action tree deeper than ", kMaxDepth, " levels: ", children->size(),
                               " actions under ", engine::log::outside(action->actor), " skipped");
        }
    }
    return action;
}

ActionList M_Action::readList(const engine::ParamArray& nodes, std::size_t depth) {
    ActionList list;
    list.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (ActionPtr node = readNode(nodes.getObject(i), depth)) list.push_back(std::move(node));
    }
    return list;
}
