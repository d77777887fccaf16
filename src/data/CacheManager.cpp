#include "data/CacheManager.h"

#include "data/DataHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/storage/DataFolder.h"

void CacheManager::Clear() {
    Equips.Clear();
    Gems.Clear();
    SPItems.Clear();
    Fragments.Clear();
    Moneys.Clear();
    GemsEquiped.Clear();
    Heros.Clear();
}

engine::Routine CacheManager::_LoadData() {
    engine::Scheduler& scheduler = engine::scheduler();
    constexpr auto slow = engine::Segment::SlowUpdate;
    scheduler.start(Moneys._LoadData(), slow);
    scheduler.start(SPItems._LoadData(), slow);
    scheduler.start(Fragments._LoadData(), slow);
    scheduler.start(Gems._LoadData(), slow);
    scheduler.start(Equips._LoadData(), slow);
    scheduler.start(Heros._LoadData(), slow);
    co_return;
}

void CacheManager::reportScene(std::string_view what, C_Enum::ScenceName scene) {
    engine::log::info(what, C_Enum::nameOf(scene));
    DataHooks::screenView();
}

void CacheManager::enterScene(C_Enum::ScenceName scene) {
    if (queueScene.empty() || queueScene.top() != scene) queueScene.push(scene);
    reportScene("Enter to scene: ", queueScene.top());
}

C_Enum::ScenceName CacheManager::backScene() {
    C_Enum::ScenceName result = C_Enum::ScenceName::NONE;
    if (queueScene.empty()) {
        engine::log::warn("NONE SCENE!");
    } else {
        if (queueScene.size() > 1) queueScene.pop();
        result = queueScene.top();
    }
    reportScene("Back to scene: ", result);
    return result;
}

C_Enum::ScenceName CacheManager::getCurrentScene() {
    if (queueScene.empty()) {
        engine::log::warn("NONE SCENE!");
        return C_Enum::ScenceName::NONE;
    }
    return queueScene.top();
}

C_Enum::ScenceName CacheManager::getPreviousScene() {
    if (queueScene.size() < 2) {
        engine::log::warn("NONE SCENE!");
        return C_Enum::ScenceName::NONE;
    }
    const C_Enum::ScenceName top = queueScene.top();
    queueScene.pop();
    const C_Enum::ScenceName previous = queueScene.top();
    queueScene.push(top);
    return previous;
}

std::filesystem::path CacheManager::FOLDER_CACHING_SERVER() {
    return engine::storage::dataFolder() / "DataServer";
}
