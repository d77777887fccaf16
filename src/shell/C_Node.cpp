#include "shell/C_Node.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "shell/NotiManager.h"

void C_Node::removeSale(std::string& noticeId) {
    static constexpr std::string_view kSale = "_sale";
    for (auto at = noticeId.find(kSale); at != std::string::npos; at = noticeId.find(kSale, at))
        noticeId.erase(at, kSale.size());
}

void C_Node::Awake() {
    gameObject()->setTag(NotiManager::kBadgeTag);
}

void C_Node::OnEnable() {
    readNodeState();
}

void C_Node::Init(std::string newId, std::string parent, bool isLogicOnly) {
    removeSale(newId);
    removeSale(parent);
    id = std::move(newId);
    logicOnly = isLogicOnly;
    if (NotiManager::instance) NotiManager::instance->UpdateTree(id, parent);
    readNodeState();
}

void C_Node::Set(bool show) {
    isShow = show;
    if (engine::GameObject* dot = noti.get()) dot->setActive(show && !logicOnly);
}

void C_Node::readNodeState() {
    const NotiManager* manager = NotiManager::instance;
    if (!manager || !manager->tree.contains(id)) return;
    Set(manager->isLit(id));
}
