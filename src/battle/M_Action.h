#pragma once
// One node of a server action tree: the fighter that performs or receives the action, the
// action's kind and parameters, and the actions it causes, in array order.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "battle/M_Prop.h"
#include "battle/idAction.h"
#include "platform/net/ParamObject.h"

class M_Action;
/// Nodes are shared: playback keeps a node it is playing while its list moves on, and a
/// child loop plays a node's own child list.
using ActionPtr = std::shared_ptr<M_Action>;
/// An action list, in play order.
using ActionList = std::vector<ActionPtr>;

class M_Action {
public:
    std::string actor;  // the fighter's actor id
    idAction id = idAction::SKILLING;
    M_Prop prop;
    ActionList actions;

    M_Action() = default;
    /// A node without children whose parameters are read from "props" for its id.
    M_Action(std::string actorId, idAction actionId, const engine::ParamArray& props)
        : actor(std::move(actorId)), id(actionId), prop(actionId, props) {}

    /// Levels of an action tree that are read; deeper children are logged and left out.
    static constexpr std::size_t kMaxDepth = 16;

    /// The node and, recursively, its children from an action node object {"actor", "id",
    /// "props", "actions"}; adds one to the playback's received-node count per node. A node of
    /// an unknown kind is logged as an error and gives null (its children go with it). A key
    /// of another kind throws engine::ParamReadError.
    static ActionPtr ReadActionObj(const engine::ParamObject& node);
    /// The nodes of an array of action node objects, in order, unknown kinds left out.
    static ActionList ReadActionList(const engine::ParamArray& nodes);

private:
    static ActionPtr readNode(const engine::ParamObject& node, std::size_t depth);
    static ActionList readList(const engine::ParamArray& nodes, std::size_t depth);
};
