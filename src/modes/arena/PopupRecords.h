#pragma once
// The arena records popup: one row per recent battle, newest first, or the empty node.
// Main thread only.

#include <vector>

#include "modes/arena/M_ArenaRecord.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class ScrollRect;
class Template;
class Transform;
}  // namespace engine

class PopupRecords : public engine::Behaviour {
public:
    engine::ObjRef<engine::Transform> content;
    const engine::Template* itemPrefab = nullptr;
    engine::ObjRef<engine::GameObject> nodeEmpty;
    engine::ObjRef<engine::ScrollRect> scroll;

    void SetData(const std::vector<M_ArenaRecord>& records);
    void OnTouchClose();
};
