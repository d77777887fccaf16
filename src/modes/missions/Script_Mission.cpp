#include "modes/missions/Script_Mission.h"

Script_Mission* Script_Mission::Instance = nullptr;

void Script_Mission::Awake() {
    Instance = this;
}

void Script_Mission::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
