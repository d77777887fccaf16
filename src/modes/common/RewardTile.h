#pragma once
// A reward icon made from a tile template under a parent, filled with one reward; a tap on
// it opens the item's information. Shared by the mode screens' reward lists.

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine
class M_ItemRes;

namespace reward_tile {

/// The new tile, or null (logged) when the template is missing or holds no reward icon.
engine::GameObject* make(const engine::Template* tile, engine::Transform* parent,
                         const M_ItemRes& reward);

}  // namespace reward_tile
