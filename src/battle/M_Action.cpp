#include "battle/M_Action.h"

#include "battle/PlayGame.h"
#include "platform/net/ParamArray.h"

ActionPtr M_Action::ReadActionObj(const engine::ParamObject& node) {
    if (PlayGame::instance) ++PlayGame::instance->sumPlay;
    const auto id = static_cast<idAction>(node.getInt("id"));
    auto action = std::make_shared<M_Action>(node.getText("actor"), id, node.getArray("props"));
    if (const engine::ParamArray* children = node.tryGetArray("actions"))
        action->actions = ReadActionList(*children);
    return action;
}

ActionList M_Action::ReadActionList(const engine::ParamArray& nodes) {
    ActionList list;
    list.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        list.push_back(ReadActionObj(nodes.getObject(i)));
    return list;
}
