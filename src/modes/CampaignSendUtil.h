#pragma once
// Requests of the extension "campaign", one static method a command. Sent through
// ServerRequests (the connection's sending rule applies).

class CampaignSendUtil {
public:
    static void RequetsGetCurrentStation();  // campaign 22001: the player's chapter and station
};
