#pragma once
// Requests of the extension "adventure" for idle loot and fast rewards, one static method a
// command. Sent through ServerRequests (the connection's sending rule applies:
// connected and logged in, else dropped).

class AdventureSendUtil {
public:
    static void RequestGetAfkTime();      // adventure 26000: claim the idle loot
    static void RequestAdventureInfo();   // adventure 26001: nothing sends it
    static void RequestGetFastReward();   // adventure 26002: claim a fast reward
    static void RequestFastRewardInfo();  // adventure 26003: the fast-reward offer
    static void RequestAfkTimeInfo();     // adventure 26004: the idle-loot state
};
