#include "shell/NotiManager.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "data/JSonConvert.h"
#include "data/TableError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"
#include "shell/C_Node.h"

NotiManager* NotiManager::instance = nullptr;

namespace {

void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Computed by the client itself; the server's copies are dropped.
constexpr std::array<std::string_view, 3> kClientComputed = {"tavern", "blacksmith#armory",
                                                             "blacksmith#gem"};

}  // namespace

void NotiManager::Awake() {
    engine::claimPersistentInstance(instance, *this);
}

void NotiManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void NotiManager::Update() {
    if (!isTests) return;
    isTests = false;
    RecNoti(vals, ids);
}

void NotiManager::JsonData() {
    engine::log::info("[NOTI] Load Json Data");
    try {
        JSonConvert reader;
        reader.GetNotiNode();
        tree = std::move(reader.tree);
    } catch (const TableError& error) {
        engine::log::error("badge tree not rebuilt: ", error.what());
    }
}

void NotiManager::RecNoti(bool isNoti, std::vector<std::string> ids) {
    for (std::string& id : ids) {
        C_Node::removeSale(id);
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

void NotiManager::RecNotiSv(bool isNoti, const std::vector<std::string>& ids) {
    std::vector<std::string> kept = ids;
    for (std::string_view computed : kClientComputed) {
        const auto found = std::find(kept.begin(), kept.end(), computed);
        if (found == kept.end()) continue;
        engine::log::warn("[NOTI] Warning: ", computed);
        kept.erase(found);
    }
    RecNoti(isNoti, std::move(kept));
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
    ++propagationDepth_;
    propagate(id, isShow, checkShow);
    --propagationDepth_;
    if (propagationDepth_ == 0) flushBadges();
}

void NotiManager::propagate(const std::string& id, bool isShow, bool checkShow) {
    M_Node* node = id.empty() ? nullptr : tree.find(id);
    if (!node || (checkShow && node->isShow == isShow)) return;
    if (!isShow) {
        const bool childLit =
            std::any_of(node->childs.begin(), node->childs.end(),
                        [this](const std::string& child) { return isLit(child); });
        if (childLit) return;
    }
    node->isShow = isShow;
    if (isLog) engine::log::info("[NOTI] ", id, isShow ? " on" : " off");
    UpdateUI(id, isShow);  // held until the outermost propagation ends
    // Parents are copied: propagation may add nodes, which can move this one.
    const std::vector<std::string> parents = node->parents;
    for (const std::string& parent : parents) propagate(parent, isShow, true);
}

void NotiManager::flushBadges() {
    if (changed_.empty()) return;
    badgeScan_.clear();
    engine::GameObject::findGameObjectsWithTag(kBadgeTag, badgeScan_);
    for (engine::GameObject* object : badgeScan_) {
        C_Node* badge = object->getComponent<C_Node>();
        if (!badge) continue;
        const auto state = changed_.find(badge->id);
        if (state != changed_.end()) badge->Set(state->second);
    }
    changed_.clear();
}

void NotiManager::UpdateUI(const std::string& id, bool isShow) {
    changed_.insert_or_assign(id, isShow);
    if (propagationDepth_ == 0) flushBadges();
}

void NotiManager::RemoveAll(const std::string& id) {
    lstRemove.clear();
    switchOffLit(id);
    badgeScan_.clear();
    engine::GameObject::findGameObjectsWithTag(kBadgeTag, badgeScan_);
    for (engine::GameObject* object : badgeScan_) {
        C_Node* badge = object->getComponent<C_Node>();
        if (badge && std::find(lstRemove.begin(), lstRemove.end(), badge->id) != lstRemove.end())
            badge->Set(false);
    }
}

void NotiManager::switchOffLit(const std::string& id) {
    M_Node* node = tree.find(id);
    if (!node || !node->isShow) return;
    // Off before the walk, so a loop in the configured tree ends; listed children first.
    node->isShow = false;
    for (const std::string& child : node->childs) switchOffLit(child);
    lstRemove.push_back(id);
}

bool NotiManager::isLit(const std::string& id) const {
    const M_Node* node = tree.find(id);
    return node && node->isShow;
}
