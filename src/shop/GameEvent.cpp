/*
 * Fills the home strip with banners from the server's event list. Enabling the strip sends the
 * request; setData() later takes the list, clears the old banners, makes the new ones and then
 * moves those with a fixed place. The order matters, because places are sibling indexes among the
 * new banners alone.
 */
#include "shop/GameEvent.h"

#include <algorithm>

#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shop/EventBannerPrf.h"
#include "shop/EventSendUtil.h"

GameEvent* GameEvent::instance = nullptr;

namespace {

/// Takes the old banners out of the holder at once (destroying only flags them), so the new
/// ones find their places among themselves.
void clearBanners(engine::GameObject& holder) {
    engine::Transform* parent = holder.transform();
    while (parent->childCount() > 0) {
        engine::GameObject* old = parent->getChild(0)->gameObject();
        // Detaching is what ends the loop: it lowers childCount, so getChild(0) is the next banner
        // each time.
        old->transform()->setParent(nullptr, false);
        engine::Destroy(old);
    }
}

/// The banners that take a fixed place go there, front places first, whatever the order
/// of the answer.
void placeBanners(engine::GameObject& holder) {
    // Collected first and moved afterwards, since moving siblings would disturb the children being
    // walked.
    std::vector<std::pair<int, EventBannerPrf*>> placed;
    const auto count = static_cast<std::size_t>(holder.transform()->childCount());
    for (engine::Transform* child : holder.transform()->children()) {
        auto* banner = child->gameObject()->getComponent<EventBannerPrf>();
        if (!banner) continue;
        const int index = EventBannerPrf::slideInOf(banner->eventId, count).index;
        // Banners with index -1 are not moved themselves and keep their order among each other.
        if (index >= 0) placed.emplace_back(index, banner);
    }
    // Ascending order keeps a later move from shifting a banner already placed. With A, B, C, D
    // and places 0 for C and 1 for D, C goes first, giving C, A, B, D, then C, D, A, B. The
    // reverse order would leave D at 2.
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, banner] : placed) banner->transform()->setSiblingIndex(index);
}

}  // namespace

void GameEvent::Awake() {
    instance = this;
}

void GameEvent::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameEvent::OnEnable() {
    EventSendUtil::RequestGetListEvent();
}

void GameEvent::setData(const Events& events) {
    engine::GameObject* holder = content.get();
    if (!holder) return;
    clearBanners(*holder);
    for (const auto& [id, seconds] : events) {
        engine::GameObject* made =
            engine::Instantiate(EventBannerPrf::kTemplate, holder->transform());
        // An event whose object or banner component cannot be had is skipped; the rest still
        // appear.
        if (auto* banner = made ? made->getComponent<EventBannerPrf>() : nullptr)
            banner->setData(id, seconds, events.size());
    }
    placeBanners(*holder);
    const bool christmas = std::any_of(
        events.begin(), events.end(), [](const auto& event) { return event.first == "christmas"; });
    // Sent with false as well, so the dot goes when the event has left the list.
    if (NotiManager::instance) NotiManager::instance->RecNoti(christmas, {"events#christmas"});
}

GameEvent* GameEvent::build(engine::Transform* parent) {
    engine::GameObject* strip =
        ui_build::child(parent, "GameEvent", ui_build::at({0, 1}, {330, -200}, {250, 300}));
    auto* events = strip->addComponent<GameEvent>();
    engine::GameObject* holder = ui_build::child(strip->transform(), "Content");
    auto* column = holder->addComponent<engine::VerticalLayoutGroup>();
    column->setSpacing(6);
    events->content = holder;
    return events;
}
