/*
 * Fills a list with one banner per running event and sets the Christmas badge. Showing the list
 * asks for the events; setData takes the answer, empties the holder, adds the banners in reply
 * order and lets placeBanners move those with a fixed place. Hiding clears the banners, so each
 * showing starts empty.
 */
#include "modes/events/GameEvent.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/C_Params.h"
#include "data/QuickFunction.h"
#include "modes/events/EventSendUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/NotiManager.h"
#include "shell/playerGUIPrf.h"
#include "shop/EventBannerPrf.h"

GameEvent* GameEvent::instance = nullptr;

namespace {

/// Takes the old banners out at once (destroying only flags them), so the new ones find their
/// places among themselves.
void clearBanners(engine::Transform& holder) {
    // The count falls because setParent detaches the child at once; without that step the loop
    // would not end.
    while (holder.childCount() > 0) {
        engine::GameObject* old = holder.getChild(0)->gameObject();
        old->transform()->setParent(nullptr, false);
        engine::Destroy(old);
    }
}

/// The banners that take a fixed place go there, front places first, whatever the order of
/// the answer.
void placeBanners(engine::Transform& holder) {
    // Collected first, since moving a child while walking holder.children() could disturb the
    // walk.
    std::vector<std::pair<int, EventBannerPrf*>> placed;
    const auto count = static_cast<std::size_t>(holder.childCount());
    for (engine::Transform* child : holder.children()) {
        auto* banner = child->gameObject()->getComponent<EventBannerPrf>();
        if (!banner) continue;
        const int index = EventBannerPrf::slideInOf(banner->eventId, count).index;
        if (index >= 0) placed.emplace_back(index, banner);
    }
    // Ascending order keeps placed banners where they are. For C, A (place 1), B (place 0): moving
    // A and then B gives B, C, A; moving B and then A gives B, A, C.
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, banner] : placed) banner->transform()->setSiblingIndex(index);
}

}  // namespace

void GameEvent::Awake() {
    instance = this;
}

void GameEvent::OnDestroy() {
    // An older list destroyed after a newer one has taken over must not clear the newer one's
    // pointer.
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
    if (engine::Transform* banners = content.get()) clearBanners(*banners);
}

void GameEvent::OnShowListEvent(bool show) {
    gameObject()->setActive(show);
}

void GameEvent::setData(const EventList& events) {
    engine::Transform* holder = content.get();
    if (holder) clearBanners(*holder);
    const engine::Template* source = engine::Templates::find(eventPrf);
    if (!source) engine::log::error("event banner template ", eventPrf, " is missing");
    for (const auto& [id, seconds] : events) {
        engine::GameObject* object =
            source && holder ? engine::Instantiate(source, holder) : nullptr;
        if (auto* banner = object ? object->getComponent<EventBannerPrf>() : nullptr)
            banner->setData(id, seconds, events.size());
    }
    if (holder) placeBanners(*holder);
    // Judged from the reply, not from the banners, so the badge is right even when no banner could
    // be made; an empty list gives false.
    const bool christmas = std::any_of(events.begin(), events.end(), [](const auto& event) {
        return event.first == C_Params::ID_EVENT_XMAS;
    });
    if (NotiManager::instance) NotiManager::instance->RecNoti(christmas, {kChristmasBadge});
}
