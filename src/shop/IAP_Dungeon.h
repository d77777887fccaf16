#pragma once
// The pass view inside a seven-day pack board or the welcome check-in board. Here: the record
// it shows, the board's back action set by the shell, and the claim answers applied to the
// record's flags. Main thread only.

#include <cstdint>
#include <functional>

#include "platform/core/Behaviour.h"
#include "shop/IAP_DungeonItem.h"
#include "shop/M_IAPDungeon.h"

class IAP_Dungeon : public engine::Behaviour {
public:
    /// The record last drawn.
    M_IAPDungeon iAPDungeon;
    /// Run by the board's back button.
    std::function<void()> actionBackScene;

    /// Keeps the pack record to draw.
    void UpdateUI_7days(const M_IAPDungeon& record);
    /// Keeps the check-in record to draw.
    void UpdateUI_Welcome_7_Day(const M_IAPDungeon& record);
    /// The back button.
    void OnBackScene();

    /// A pack claim or activation answer for the first day whose tier point is `position`:
    /// ACTIVE_PREDIUM owns the premium, opens that day's premium claim and asks for the
    /// special offers again; VIP marks that day's premium claimed; other kinds change nothing.
    void HandleGetReward7Day(std::int32_t position, IAP_DungeonItem::ClaimType type);
    /// A check-in claim answer: every reached day not yet claimed is claimed.
    void HandleGetRewardWelcome();
};
