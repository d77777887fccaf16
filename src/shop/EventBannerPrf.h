#pragma once
// One running event's banner on the event list: its name, the time left and the way in. A
// tap opens the welcome gifts ("event0"), the account-link event ("event1"), the referral
// ("event2") or the Christmas exchange ("christmas"); another id does nothing.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Template;
class Text;
}  // namespace engine

class EventBannerPrf : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> txtName;
    engine::ObjRef<engine::Text> txtTime;
    std::string id;
    std::int32_t seconds = 0;

    void setData(const std::string& eventId, std::int32_t secondsLeft, std::int32_t count);
    void onClick();

    static engine::GameObject* build(const engine::Template& source);
};
