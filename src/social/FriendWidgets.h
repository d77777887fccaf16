#pragma once
// What the friend rows and panels share: button states, a badge id switched on or off, the
// avatar widget of a player and the rows made from a template under a container.

#include <string>

#include "connection/ProfileWidgets.h"
#include "platform/core/ObjRef.h"
#include "social/M_Friend.h"

class AvaPrf;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace friend_widgets {

/// Interactable or not, drawn in the answering or the grey colour.
void setInteractable(const engine::ObjRef<engine::Button>& button, bool interactable);
/// The dark backing of the rows, lists and boxes of the friend screens.
void setBacking(engine::GameObject& object);
void setButtonShown(const engine::ObjRef<engine::Button>& button, bool shown);
/// Switches one badge id through the badge manager, when there is one.
void recBadge(const std::string& id, bool on);
/// The avatar widget template placed in the row, at the rows' smaller scale.
AvaPrf* addAvatar(engine::GameObject& row, profile_widgets::Place at);
/// Avatar id, level and frame of the player.
void showAvatar(const engine::ObjRef<AvaPrf>& avatar, const M_Friend& player);
/// A fresh row from the template under the container, with its component Row; null (logged by
/// Instantiate) when the template or the container is missing.
template <class Row>
Row* makeRow(const std::string& templatePath, const engine::ObjRef<engine::GameObject>& container);
engine::GameObject* instantiateUnder(const std::string& templatePath,
                                     const engine::ObjRef<engine::GameObject>& container);

template <class Row>
Row* makeRow(const std::string& templatePath, const engine::ObjRef<engine::GameObject>& container) {
    engine::GameObject* object = instantiateUnder(templatePath, container);
    return object ? object->getComponent<Row>() : nullptr;
}

}  // namespace friend_widgets
