#pragma once
// Requests of the "bag" extension, one static method a command.

class BagSendUtil {
public:
    static void RequestGetMoneys();     // 20020
    static void RequestGetSPItems();    // 20015
    static void RequestGetFragments();  // 20016
    static void RequestGetGems();       // 20002
    static void RequestGetEquips();     // 20025
};
