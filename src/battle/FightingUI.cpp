#include "battle/FightingUI.h"

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

FightingUI* FightingUI::instance = nullptr;

FightingUI::FightingUI() : previous_(instance) {
    instance = this;
}

FightingUI::~FightingUI() {
    if (instance == this) instance = previous_;
}

void FightingUI::ChangePlayRPG() {
    engine::log::info("Change Play RPG!");
    if (onHideBoard) onHideBoard();
    isRunActions = true;
    isChangeTurn = true;
    TurnPlayPuzzle = false;
}

void FightingUI::OnAuto() {
    engine::log::info("On Click Auto!");
    isAuto = !isAuto;
    engine::PlayerPrefs::SetInt("PlayGame_Auto", isAuto ? 1 : 0);
    if (onAutoChanged) onAutoChanged(isAuto);
}
