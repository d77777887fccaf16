#pragma once
// Requests of the extension "adventure" that the home header sends, one static method a
// command. Sent through SmartFoxConnection, whose sending rule applies (connected and logged
// in, else dropped).

class AdventureSendUtil {
public:
    static void RequestGetAfkTime();   // adventure 26000: claim the idle loot
    static void RequestAfkTimeInfo();  // adventure 26004: the idle-loot state
};
