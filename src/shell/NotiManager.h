#pragma once
// The red-dot badge tree: one node per place that can carry a dot, lit while any child is
// lit. Ids nest by "#": every "#"-prefix of an id is its parent by default. "_sale" is removed
// from every id before use. One persistent instance; a later copy destroys its own object.
// Main thread only.

#include <string>
#include <vector>

#include "data/M_NodeDictionary.h"
#include "platform/core/Behaviour.h"

class NotiManager : public engine::Behaviour {
public:
    static NotiManager* instance;

    M_NodeDictionary tree;
    /// Developer switch: the caches log every badge check ("[NOTI] Cache ...").
    bool isLog = false;

    /// Switches each id on or off, creating missing nodes along its "#" chain (an id without
    /// "#" and without a node is ignored).
    void RecNoti(bool isNoti, std::vector<std::string> ids);
    /// Registers id under parent (the parent is recorded, never created).
    void UpdateTree(const std::string& id, const std::string& parent);
    /// Sets one node and propagates to its parents; with checkShow, a node already in that
    /// state stops the propagation. Off is refused while a child is lit.
    void UpdateNode(const std::string& id, bool isShow, bool checkShow);

protected:
    void Awake() override;
    void OnDestroy() override;
};
