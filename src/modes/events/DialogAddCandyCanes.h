#pragma once
// Where candy canes come from: the daily quests, the expeditions and the merchants. Each
// button hides the bag first when it is shown. Main thread only.

#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
}

class DialogAddCandyCanes : public engine::Behaviour {
public:
    void OnTouchDaily();
    void OnTouchExpeditions();
    void OnTouchMerchants();

    static void build(engine::GameObject& dialog);

private:
    void hideInventory() const;
};
