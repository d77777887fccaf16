#pragma once
// The start-up registration of the profile and honour screens: their templates, the user
// replies they show and the friend-info reply of the other-player popup. Call once at
// start-up (and again after the engine is reset).
//
// The home header hosts the own profile popup: it instantiates "Prefabs/Profile/PlayerInfo"
// under its profile panel (the popup holds the rename box, the avatar picker and the honour
// screen). The game manager makes the other-player popup from "Prefabs/Profile/PlayerProfile".

void registerProfileScreens();
