#include "modes/events/GameEvent.h"

#include <algorithm>

#include "data/C_Params.h"
#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "modes/events/EventSendUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/NotiManager.h"
#include "shell/playerGUIPrf.h"
#include "shop/EventBannerPrf.h"

GameEvent* GameEvent::instance = nullptr;

void GameEvent::Awake() {
    instance = this;
}

void GameEvent::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameEvent::requestEvents() {
    EventSendUtil::ResquestGetListEvent();
}

void GameEvent::OnEnable() {
    if (playerGUIPrf::instance) playerGUIPrf::instance->setCamera(false);
    QuickFunction::checkCall(this, &GameEvent::requestEvents);
}

void GameEvent::OnDisable() {
    if (playerGUIPrf::instance) playerGUIPrf::instance->setCamera(true);
    if (engine::Transform* banners = content.get())
        Extensions::removeAllChildren(banners->gameObject());
}

void GameEvent::OnShowListEvent(bool show) {
    gameObject()->setActive(show);
}

void GameEvent::setData(const EventList& events) {
    const engine::Template* source = engine::Templates::find(eventPrf);
    if (!source) engine::log::error("event banner template ", eventPrf, " is missing");
    const auto count = static_cast<std::int32_t>(events.size());
    for (const auto& [id, seconds] : events) {
        engine::GameObject* object = source ? engine::Instantiate(source, content.get()) : nullptr;
        if (auto* banner = object ? object->getComponent<EventBannerPrf>() : nullptr)
            banner->setData(id, seconds, count);
    }
    const bool christmas = std::any_of(events.begin(), events.end(), [](const auto& event) {
        return event.first == C_Params::ID_EVENT_XMAS;
    });
    if (NotiManager::instance) NotiManager::instance->RecNoti(christmas, {kChristmasBadge});
}
