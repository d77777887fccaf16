#include "shell/NotiManager.h"

#include <algorithm>
#include <utility>

#include "platform/core/PersistentSingleton.h"

NotiManager* NotiManager::instance = nullptr;

namespace {

void removeSale(std::string& id) {
    static constexpr std::string_view kSale = "_sale";
    for (auto at = id.find(kSale); at != std::string::npos; at = id.find(kSale, at))
        id.erase(at, kSale.size());
}

void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

void NotiManager::Awake() {
    engine::claimPersistentInstance(instance, *this);
}

void NotiManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void NotiManager::RecNoti(bool isNoti, std::vector<std::string> ids) {
    for (std::string& id : ids) {
        removeSale(id);
        if (!tree.contains(id)) {
            if (id.find('#') == std::string::npos) continue;
            for (auto cut = id.find('#'); cut != std::string::npos;) {
                const auto next = id.find('#', cut + 1);
                UpdateTree(id.substr(0, next), id.substr(0, cut));
                cut = next;
            }
        }
        UpdateNode(id, isNoti, false);
    }
}

void NotiManager::UpdateTree(const std::string& id, const std::string& parent) {
    if (!tree.contains(id)) {
        M_Node created;
        created.id = id;
        tree.add(id, std::move(created));
    }
    M_Node* node = tree.find(id);
    addOnce(node->parents, parent);
    M_Node* parentNode = tree.find(parent);
    if (!parentNode) return;
    if (std::find(parentNode->childs.begin(), parentNode->childs.end(), id) !=
        parentNode->childs.end())
        return;
    parentNode->childs.push_back(id);
    if (node->isShow) UpdateNode(parent, true, true);
}

void NotiManager::UpdateNode(const std::string& id, bool isShow, bool checkShow) {
    M_Node* node = id.empty() ? nullptr : tree.find(id);
    if (!node || (checkShow && node->isShow == isShow)) return;
    if (!isShow) {
        const bool childLit =
            std::any_of(node->childs.begin(), node->childs.end(), [this](const std::string& child) {
                const M_Node* c = tree.find(child);
                return c && c->isShow;
            });
        if (childLit) return;
    }
    node->isShow = isShow;
    // Parents are copied: propagation may add nodes, which can move this one.
    const std::vector<std::string> parents = node->parents;
    for (const std::string& parent : parents) UpdateNode(parent, isShow, true);
}
