#include "connection/SelectServer.h"

#include <algorithm>

#include "connection/AllSvPrf.h"
#include "connection/RecommendedSvPrf.h"
#include "connection/SvGroupPrf.h"
#include "connection/UserSendUtil.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/TermText.h"

SelectServer* SelectServer::instance = nullptr;

namespace {

void setShown(const engine::ObjRef<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void scrollToTop(const engine::ObjRef<engine::ScrollRect>& scroll) {
    if (scroll) scroll->setVerticalNormalizedPosition(1.0f);
}

template <class Row>
Row* addRow(const engine::Template* source, const engine::ObjRef<engine::GameObject>& container) {
    if (!source || !container) return nullptr;
    engine::GameObject* object = engine::Instantiate(source, container->transform());
    return object ? object->getComponent<Row>() : nullptr;
}

const M_ServerInGame* characterOn(const std::vector<M_ServerInGame>& characters,
                                  std::int32_t number) {
    const auto found =
        std::find_if(characters.begin(), characters.end(),
                     [number](const M_ServerInGame& c) { return c.serverID == number; });
    return found == characters.end() ? nullptr : &*found;
}

}  // namespace

void SelectServer::Awake() {
    instance = this;
}

void SelectServer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SelectServer::OnEnable() {
    scrollToTop(svGroupScrl);
    scrollToTop(allSvScrl);
    scrollToTop(rcmSvScrl);
    QuickFunction::checkCall(this, &SelectServer::requestServerList);
    showPage(false);
}

void SelectServer::requestServerList() {
    UserSendUtil::RequestsGetListServer();
}

void SelectServer::showPage(bool all) {
    setShown(allTabHL, all);
    setShown(allTab, !all);
    setShown(recTabHL, !all);
    setShown(recTab, all);
    setShown(allNode, all);
    setShown(recNode, !all);
}

void SelectServer::onAllTab() {
    showPage(true);
    loadDefaultAllSvTab();
}

void SelectServer::onRecommendTab() {
    showPage(false);
    loadRecommendServer();
}

std::optional<SelectServer::ServerList> SelectServer::readServerList(
    const engine::ParamObject& params) {
    const auto total = params.tryGetInt("nos");
    DATA_FAIL_IF(!total || *total < 1 || *total > kMaxServers, std::nullopt,
                 "server list reply: \"nos\" is not a server count");
    const engine::ParamArray* used = params.tryGetArray("us");
    DATA_FAIL_IF(!used, std::nullopt, "server list reply: \"us\" is not an array");
    ServerList list{.total = *total, .characters = {}};
    for (std::size_t i = 0; i < used->size(); ++i) {
        const engine::ParamObject* entry = used->tryGetObject(i);
        DATA_FAIL_IF(!entry, std::nullopt, "server list reply: \"us\"[", i, "] is not an object");
        const auto serverId = entry->tryGetInt("serverID");
        const auto name = entry->tryGetText("name");
        const auto level = entry->tryGetInt("level");
        const auto avatar = entry->tryGetText("avatar");
        const auto frame = entry->tryGetInt("frame");
        DATA_FAIL_IF(!serverId || !name || !level || !avatar || !frame, std::nullopt,
                     "server list reply: \"us\"[", i, "] lacks a readable value");
        list.characters.push_back({.username = std::string(*name),
                                   .avatarId = std::string(*avatar),
                                   .level = *level,
                                   .serverID = *serverId,
                                   .frame = *frame});
    }
    return list;
}

std::int32_t SelectServer::groupCount(std::int32_t servers) {
    return (servers + kGroupSize - 1) / kGroupSize;
}

void SelectServer::setData(const engine::ParamObject& params) {
    auto list = readServerList(params);
    if (!list) return;
    totalSv = list->total;
    usedSv = std::move(list->characters);
    if (allNode && allNode->activeSelf()) {
        const std::int32_t last = groupCount(totalSv) - 1;
        loadAllServer(kGroupSize * last + 1, totalSv, std::to_string(last));
    } else {
        loadRecommendServer();
    }
}

void SelectServer::loadAllServer(std::int32_t first, std::int32_t last,
                                 const std::string& groupName) {
    TermText::show(title, "All_Servers");
    scrollToTop(allSvScrl);
    QuickFunction::removeAllChildren(AllSvLayout.get());
    for (std::int32_t number = first; number <= last; ++number) {
        auto* row = addRow<::AllSvPrf>(AllSvPrf, AllSvLayout);
        if (!row) continue;
        row->setData(number, totalSv, characterOn(usedSv, number));
        if (number == totalSv) row->transform()->setAsFirstSibling();
    }
    rebuildGroups(groupName);
}

void SelectServer::rebuildGroups(const std::string& groupName) {
    QuickFunction::removeAllChildren(svGroupLayout.get());
    for (std::int32_t group = 0; group < groupCount(totalSv); ++group) {
        auto* row = addRow<SvGroupPrf>(svGroupPrf, svGroupLayout);
        if (!row) continue;
        row->gameObject()->setName(std::to_string(group));
        row->setData(kGroupSize * group + 1, std::min(kGroupSize * group + kGroupSize, totalSv),
                     groupName);
    }
}

void SelectServer::loadDefaultAllSvTab() {
    loadAllServer(1, totalSv, "0");
    scrollToTop(svGroupScrl);
    scrollToTop(allSvScrl);
}

void SelectServer::loadRecommendServer() {
    TermText::show(title, "Recommend_Server");
    QuickFunction::removeAllChildren(RecommendedSvLayout.get());
    for (const M_ServerInGame& character : usedSv) {
        auto* row = addRow<RecommendedSvPrf>(RecommededSvPrf, RecommendedSvLayout);
        if (!row) continue;
        row->setData(character, totalSv);
        if (character.serverID == totalSv) row->transform()->setAsFirstSibling();
    }
    if (!characterOn(usedSv, totalSv)) {
        M_ServerInGame newest;
        newest.serverID = totalSv;
        if (auto* row = addRow<RecommendedSvPrf>(RecommededSvPrf, RecommendedSvLayout))
            row->setData(newest, totalSv);
    }
    scrollToTop(rcmSvScrl);
}

bool SelectServer::refuseCurrentServer(std::int32_t number) {
    GameManager* manager = GameManager::instance;
    if (!manager || number != manager->m_User.sid) return false;
    manager->showNoti("C1000", false);
    return true;
}

void SelectServer::openConfirmBox(std::int32_t number) {
    if (refuseCurrentServer(number)) return;
    SvId = number;
    setShown(confirmBox, true);
}

void SelectServer::onConfirm() {
    if (refuseCurrentServer(SvId)) return;
    UserSendUtil::RequestsGetServerInfo(SvId);
}

void SelectServer::close() {
    gameObject()->setActive(false);
}

SelectServer* SelectServer::open(engine::Transform* parent) {
    if (!instance) {
        engine::GameObject* panel =
            engine::Instantiate(QuickFunction::getObject(kTemplate), parent);
        DATA_FAIL_IF(!panel || !panel->getComponent<SelectServer>(), nullptr,
                     "the server-switch panel could not be made");
        return instance;
    }
    instance->gameObject()->setActive(true);
    return instance;
}
