#include "items/blacksmith/Blacksmith.h"

#include "shell/MusicManager.h"
#include "shell/UiManager.h"

Blacksmith* Blacksmith::instance = nullptr;

void Blacksmith::Awake() {
    if (!instance) instance = this;
}

void Blacksmith::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Blacksmith::OnEnable() {
    if (musicStarted_) return;
    MusicManager* music = MusicManager::Instance();
    if (!music) return;
    music->PlayMusicBlacksmith();
    musicStarted_ = true;
}

void Blacksmith::OnBack() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
    if (UiManager::instance) UiManager::instance->showBlackSmith(false);
}

void Blacksmith::OpenArmory() {
    if (UiManager::instance) UiManager::instance->showArmory(true);
}

void Blacksmith::OpenGemWork() {
    if (UiManager::instance) UiManager::instance->showGemWork(true);
}
