#pragma once
// A red-dot badge: shows the state of one node of the badge tree. Badges carry the tag
// "Node" so the tree finds them; a logic-only badge registers and tracks its node but never
// shows its dot. Main thread only.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class C_Node : public engine::Behaviour {
public:
    /// The dot object, shown while the node is lit (unless logicOnly).
    engine::ObjRef<engine::GameObject> noti;
    std::string id;
    bool isShow = false;
    bool logicOnly = false;

    /// Binds the badge to id under parent ("_sale" removed from both) and shows the node's
    /// current state.
    void Init(std::string newId, std::string parent, bool isLogicOnly);
    void Set(bool show);

    /// Removes every "_sale" from a notice id.
    static void removeSale(std::string& noticeId);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void readNodeState();
};
