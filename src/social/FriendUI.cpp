#include "social/FriendUI.h"

FriendUI* FriendUI::instance = nullptr;

void FriendUI::Awake() {
    instance = this;
}

void FriendUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}
