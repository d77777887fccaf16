#pragma once
// Where the Christmas popup and the candy-cane help send the player: the daily quests, the
// expedition or the store. Each sets the return flag (so the quests' and the store's backs
// reopen the exchange), hides `from` and the exchange, then opens the place. Main thread only.

namespace engine {
class GameObject;
}

namespace xmas_routes {

/// Also hides the event list when it exists and switches to the home base.
void toDailyQuests(engine::GameObject* from);
/// Also hides the event list when it exists.
void toExpeditions(engine::GameObject* from);
/// The event list stays as it is.
void toMerchants(engine::GameObject* from);

}  // namespace xmas_routes
