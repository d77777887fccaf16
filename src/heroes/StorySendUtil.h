#pragma once
// The story panel's request: 16011 {"id": the hero kind id (long text)} under "hero", sent
// only with a connection. The server credits the story reward.

#include <string>

class StorySendUtil {
public:
    static void sendRequestGetRewardInStory(const std::string& pId);
};
