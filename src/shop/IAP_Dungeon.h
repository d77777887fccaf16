#pragma once
// The pass view inside a seven-day pack board or the welcome check-in board. Here: the record
// it shows and the board's back action set by the shell. Main thread only.

#include <functional>

#include "platform/core/Behaviour.h"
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
};
