#pragma once
// The red-dot badge tree: one node per place that can carry a dot, lit while any child is
// lit. Ids nest by "#": every "#"-prefix of an id is its parent by default. "_sale" is removed
// from every id before use. Badges (C_Node, tagged "Node") show their node's state. One
// persistent instance; a later copy destroys its own object.
// Main thread only.

#include <map>
#include <string>
#include <vector>

#include "data/M_NodeDictionary.h"
#include "platform/core/Behaviour.h"

class NotiManager : public engine::Behaviour {
public:
    static NotiManager* instance;
    static constexpr const char* kBadgeTag = "Node";

    M_NodeDictionary tree;
    /// Developer switch: the caches log every badge check ("[NOTI] Cache ...").
    bool isLog = false;
    /// Ids switched off by the last RemoveAll.
    std::vector<std::string> lstRemove;
    /// Developer hook: when set, the next frame clears it and applies RecNoti(vals, ids).
    bool isTests = false;
    bool vals = false;
    std::vector<std::string> ids;

    /// Replaces the tree by the configured one, every node off. A table that does not read
    /// is logged and the current tree kept.
    void JsonData();
    /// Switches each id on or off, creating missing nodes along its "#" chain (an id without
    /// "#" and without a node is ignored).
    void RecNoti(bool isNoti, std::vector<std::string> ids);
    /// RecNoti for the server's notices, less the ids the client computes itself.
    void RecNotiSv(bool isNoti, const std::vector<std::string>& ids);
    /// Registers id under parent (the parent is recorded, never created).
    void UpdateTree(const std::string& id, const std::string& parent);
    /// Sets one node and propagates to its parents; with checkShow, a node already in that
    /// state stops the propagation. Off is refused while a child is lit. Badges of every node
    /// that changed are set in one scan of the scene.
    void UpdateNode(const std::string& id, bool isShow, bool checkShow);
    /// Sets every badge bound to exactly this id.
    void UpdateUI(const std::string& id, bool isShow);
    /// Switches the node and its lit descendants off; its ancestors are left as they are.
    void RemoveAll(const std::string& id);

    /// The node's state; false for an unknown id.
    bool isLit(const std::string& id) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void propagate(const std::string& id, bool isShow, bool checkShow);
    void switchOffLit(const std::string& id);
    /// Sets the badges of every node changed since the last flush in one scan.
    void flushBadges();

    int propagationDepth_ = 0;
    std::map<std::string, bool, std::less<>> changed_;
    std::vector<engine::GameObject*> badgeScan_;  // reused scratch of the tag scan
};
