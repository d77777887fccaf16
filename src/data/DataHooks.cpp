#include "data/DataHooks.h"

#include <set>
#include <utility>

#include "platform/core/Log.h"

namespace {

struct State {
    DataHooks::Table hooks;
    std::set<std::string_view> reported;  // the empty hooks already logged
};

State& state() {
    static State current;
    return current;
}

/// The hook when filled; otherwise logs, once per hook until the next clear, that it is
/// missing and gives null.
template <class Hook>
const Hook* filled(const Hook& hook, std::string_view name) {
    if (hook) return &hook;
    if (state().reported.insert(name).second)
        engine::log::warn("data hook \"", name, "\" is not registered: the call does nothing");
    return nullptr;
}

}  // namespace

DataHooks::Table& DataHooks::table() {
    return state().hooks;
}

void DataHooks::clear() {
    state() = {};
}

std::string DataHooks::translate(std::string_view term) {
    const auto* hook = filled(table().translate, "translate");
    return hook ? (*hook)(term) : std::string(term);
}

void DataHooks::showNoti(const std::string& text, bool isText) {
    if (const auto* hook = filled(table().showNoti, "showNoti")) (*hook)(text, isText);
}

const M_NodeDictionary* DataHooks::badgeTree() {
    const auto* hook = filled(table().badgeTree, "badgeTree");
    return hook ? (*hook)() : nullptr;
}

bool DataHooks::badgeLog() {
    const auto* hook = filled(table().badgeLog, "badgeLog");
    return hook && (*hook)();
}

void DataHooks::recNoti(bool isNoti, std::vector<std::string> ids) {
    if (const auto* hook = filled(table().recNoti, "recNoti")) (*hook)(isNoti, std::move(ids));
}

void DataHooks::requestBagList(BagList list) {
    if (const auto* hook = filled(table().requestBagList, "requestBagList")) (*hook)(list);
}

const engine::zip::Archive* DataHooks::assetPack(std::string_view label) {
    const auto* hook = filled(table().assetPack, "assetPack");
    return hook ? (*hook)(label) : nullptr;
}

void DataHooks::sendExtension(const std::string& extension, const engine::ParamObject& params) {
    if (const auto* hook = filled(table().sendExtension, "sendExtension"))
        (*hook)(extension, params);
}

void DataHooks::sendExtensionToRoom(const std::string& extension, const engine::ParamObject& params,
                                    const engine::GameRoom* room) {
    if (const auto* hook = filled(table().sendExtensionToRoom, "sendExtensionToRoom"))
        (*hook)(extension, params, room);
}

bool DataHooks::developerLog() {
    const auto* hook = filled(table().developerLog, "developerLog");
    return hook && (*hook)();
}

void DataHooks::setUserLevel(std::int32_t level) {
    if (const auto* hook = filled(table().setUserLevel, "setUserLevel")) (*hook)(level);
}

void DataHooks::screenView() {
    if (const auto* hook = filled(table().screenView, "screenView")) (*hook)();
}

void DataHooks::prepareHeroModels() {
    if (const auto* hook = filled(table().prepareHeroModels, "prepareHeroModels")) (*hook)();
}
